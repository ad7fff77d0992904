#pragma once

#include <string>
#include <string_view>

namespace nimbra {

// index.html of a watch: the newest picture and the loop side by side, both at the 4:3
// shape of the screen with sharp pixels whatever the shape of their files, under the
// file's name and time. It holds `latestDescription` (the text of latest.json, or "null"
// before the first picture) so that it shows them at once, and polls latest.json to show
// a newer picture without a reload; opened as a file, where the browser may refuse that,
// it reads itself again instead. Nothing in it comes from elsewhere.
std::string watchPage(std::string_view latestDescription);

}  // namespace nimbra
