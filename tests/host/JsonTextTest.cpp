/*
 * Compares the output of jsonQuoted, byte for byte, for plain text, control characters, markup and
 * malformed UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/JsonText.h"

namespace nimbra {
namespace {

// Valid UTF-8 passes unchanged, while in the malformed cases each bad byte becomes its own U+FFFD:
// the three bytes ED A0 80, an encoded surrogate, give EF BF BD three times.
TEST(JsonText, QuotesAnyBytesAsAJsonStringThatCanStandInAScriptElement) {
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"STORM1.DAT", "\"STORM1.DAT\""},
        {"", "\"\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"tab\tline\n\x01\x7f", "\"tab\\u0009line\\u000a\\u0001\\u007f\""},
        {"</script><!--&", "\"\\u003c/script\\u003e\\u003c!--\\u0026\""},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\xA7", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\xA7\""},
        {"bad\xFF\xC3", "\"bad\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xC0\xAF overlong", "\"\xEF\xBF\xBD\xEF\xBF\xBD overlong\""},
        {"\xED\xA0\x80 surrogate", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD surrogate\""},
        {"\xF4\x90\x80\x80 too high", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD too high\""},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonQuoted(c.text), c.quoted) << c.text;
}

}  // namespace
}  // namespace nimbra
