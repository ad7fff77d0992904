// The /L data reader: items of any text, and the samples a data file loads as.
#include <algorithm>

#include "DataFileLoading.h"
#include "EchoDecoding.h"
#include "FuzzSupport.h"
#include "ItemReader.h"

using namespace nimbra;

namespace {

constexpr const char* kDataFile = "FUZZ.DAT";

bool sameSamples(const EchoList& a, const EchoList& b) {
    return a.count == b.count && std::equal(a.samples.begin(), a.samples.end(), b.samples.begin(), b.samples.end(),
                                            [](const EchoSample& x, const EchoSample& y) {
                                                return x.latitude == y.latitude && x.longitude == y.longitude &&
                                                       x.level == y.level;
                                            });
}

// Every item of the text in order, checking that each is part of it; the number of
// all-digit items, which a data file loads as samples.
std::size_t digitItemsOf(std::string_view text) {
    ItemReader reader(text);
    std::size_t items = 0, digitItems = 0;
    while (!reader.atEnd()) {
        std::string_view item = reader.next();
        fuzzing::require(item.empty() || (item.data() >= text.data() && item.data() + item.size() <= text.data() + text.size()),
                         "an item is a part of the text");
        fuzzing::require(++items <= text.size() + 1, "n bytes give at most n + 1 items");
        if (isAllDigits(item)) ++digitItems;
    }
    fuzzing::require(reader.next().empty(), "the reader at its end gives an empty item");
    return digitItems;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzzing::textOf(data, size);
    std::size_t digitItems = digitItemsOf(text);

    Machine& machine = fuzzing::fuzzMachine().machine();
    fuzzing::writeInput(kDataFile, text);
    EchoList first, second;
    fuzzing::require(readEchoFile(machine, kDataFile, first) == EchoFileStatus::ready, "a data file loads");
    fuzzing::require(first.count == first.samples.size(), "the count is the number of samples");
    fuzzing::require(first.count <= size + 1 && first.count <= first.capacity, "the samples fit the rows reserved");
    fuzzing::require(first.count == digitItems, "every all-digit item is a sample, and nothing else is");
    for (const EchoSample& sample : first.samples) {
        fuzzing::require(sample.latitude >= 0 && sample.latitude <= 99.9f, "latitude from three digits");
        fuzzing::require(sample.longitude >= 50 && sample.longitude <= 149.9f, "longitude from three digits");
        fuzzing::require(sample.level >= 0 && sample.level <= 9, "level from one digit");
    }
    fuzzing::require(readEchoFile(machine, kDataFile, second) == EchoFileStatus::ready, "a data file loads again");
    fuzzing::require(sameSamples(first, second), "loading the same file twice gives the same samples");
    return 0;
}
