#include "formats.h"

namespace cp::decode {

Result decode_png(Bytes) { return Error::Unsupported; }

}  // namespace cp::decode
