#include "formats.h"

namespace cp::decode {

// Every input, whatever its bytes, is answered with Error::Unsupported.
Result decode_jpeg(Bytes) { return Error::Unsupported; }

}  // namespace cp::decode
