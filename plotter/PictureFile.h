#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace nimbra {

// Puts a picture that a run without screens made (--render's PNG, --gif's GIF) at
// `path`, by one rule for both:
//   - nothing there yet, or a regular file (through a symbolic link: the file it points
//     at, the link staying): written whole under a temporary name beside it and renamed
//     into place, so a failed write leaves the old file as it was;
//   - a FIFO or a character device (/dev/stdout in a pipe): written into as it is,
//     never replaced;
//   - anything else (a directory, a block device, a socket): refused.
// A file size limit makes a write fail rather than end the program. What went wrong;
// nothing on success.
std::error_code writePictureFile(const std::string& path, std::string_view bytes);

}  // namespace nimbra
