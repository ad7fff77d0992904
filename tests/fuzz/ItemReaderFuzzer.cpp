// The /L data reader: items of any text, and the samples a data file loads as, which
// must be those of the plain item rules whatever shortcut the loading takes.
#include <algorithm>

#include "FuzzSupport.h"
#include "machine/ItemReader.h"
#include "plotter/DataFileLoading.h"
#include "plotter/EchoDecoding.h"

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

// The samples the plain rules give: every item of the text in order, read one by one,
// each checked to be a part of the text, the all-digit ones decoded.
EchoList plainSamplesOf(std::string_view text) {
    ItemReader reader(text);
    EchoList plain;
    std::size_t items = 0;
    while (!reader.atEnd()) {
        std::string_view item = reader.next();
        fuzzing::require(item.empty() || (item.data() >= text.data() && item.data() + item.size() <= text.data() + text.size()),
                         "an item is a part of the text");
        fuzzing::require(++items <= text.size() + 1, "n bytes give at most n + 1 items");
        if (isAllDigits(item)) plain.samples.push_back(decodeEchoItem(item));
    }
    fuzzing::require(reader.next().empty(), "the reader at its end gives an empty item");
    plain.count = plain.samples.size();
    return plain;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzzing::textOf(data, size);
    EchoList plain = plainSamplesOf(text);

    testing::HeadlessMachine headless;
    Machine& machine = headless.machine();
    headless.directory().write(kDataFile, text);
    EchoList first, second;
    fuzzing::require(readEchoFile(machine, kDataFile, first) == EchoFileStatus::ready, "a data file loads");
    fuzzing::require(first.count == first.samples.size(), "the count is the number of samples");
    fuzzing::require(first.count <= size + 1 && first.count <= first.capacity, "the samples fit the rows reserved");
    fuzzing::require(sameSamples(first, plain), "loading gives the samples of the plain item rules, in order");
    for (const EchoSample& sample : first.samples) {
        fuzzing::require(sample.latitude >= 0 && sample.latitude <= 99.9f, "latitude from three digits");
        fuzzing::require(sample.longitude >= 50 && sample.longitude <= 149.9f, "longitude from three digits");
        fuzzing::require(sample.level >= 0 && sample.level <= 9, "level from one digit");
    }
    // Again in pieces of a few bytes, so that items meet the ends of pieces everywhere.
    std::size_t pieceBytes = 1 + size % 13;
    fuzzing::require(readEchoFile(machine, kDataFile, second, pieceBytes) == EchoFileStatus::ready,
                     "a data file loads again");
    fuzzing::require(sameSamples(first, second), "loading the same file again in small pieces gives the same samples");
    return 0;
}
