#pragma once

#include <string>

namespace drawmark {

// What the user settles once at start-up and every later routine only reads: the data file.
struct Session {
    std::string DataFileName;
};

}  // namespace drawmark
