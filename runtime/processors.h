#pragma once

namespace drawmark {

// How many processors this process may run on (its affinity mask where the system tells
// it, else the machine's count); at least 1.
unsigned AvailableProcessors();

}  // namespace drawmark
