// A progressive JPEG made to order: a grey square of the given side, whose first scan holds it and whose other scans
// are empty. Each scan costs a decoder a pass over the whole picture, so a large one of many scans is slow to decode.
#pragma once

#include <string>

namespace testing_support {

std::string scannedJpeg(int side, int scans);

}  // namespace testing_support
