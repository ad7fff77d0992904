#pragma once

#include <string>

namespace nimbra::testing {

// The fields of a "ZEPHO.PRM" for tests, as the configuration program writes them.
// The defaults: Lexington with six real neighbours, the sample directory's colours
// (menu background 1, so the clock attribute is 31), beeps on.
struct ParameterFields {
    std::string cities = "LEX380408450"
                         "SDF382508576"
                         "CVG391008451"
                         "TYS359608392"
                         "BNA361608678"
                         "IND397708616"
                         "CRW383508163";
    std::string colours = "10141213071511010700041514";  // colours 1 to 13, two digits each
    std::string delay = "018";
    std::string extensions = "DOCTXTBUL";
    char method = 'B';
    char beeps = 'S';

    // Colour k (1-13) set to `value`.
    ParameterFields& colour(int k, int value) {
        colours[static_cast<std::size_t>(2 * k - 2)] = static_cast<char>('0' + value / 10);
        colours[static_cast<std::size_t>(2 * k - 1)] = static_cast<char>('0' + value % 10);
        return *this;
    }
    ParameterFields& beepMode(char mode) {
        beeps = mode;
        return *this;
    }

    // The 124 characters of the record.
    std::string record() const { return cities + colours + delay + extensions + method + beeps; }
    // The whole file: the record, carriage return and line feed.
    std::string file() const { return record() + "\r\n"; }
};

}  // namespace nimbra::testing
