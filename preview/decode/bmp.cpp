/*
 * Every input, whatever its bytes, is answered with Error::Unsupported.
 */
#include "formats.h"

namespace cp::decode {

Result decode_bmp(Bytes) { return Error::Unsupported; }

}  // namespace cp::decode
