#pragma once

#include "utility/Utility.h"

namespace nimbra {

// " Delete files      ": the files of a chosen extension listed with their dates, saved
// frames as whole frames, and the one picked (or typed) deleted at once, without a
// question; then the main menu.
void deleteFiles(Utility& utility);

}  // namespace nimbra
