#include "config/field_limits.h"

#include "base/text_codec.h"

namespace tav {

std::size_t Cp932Length(std::string_view utf8) { return Utf8ToCp932(utf8).size(); }

}  // namespace tav
