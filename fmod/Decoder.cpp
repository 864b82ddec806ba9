/*
 * Trims trailing full stops, newlines and spaces from a library message; null gives empty.
 */
#include "fmod/Decoder.h"

namespace FMOD {

std::string Decoder::Reason(const char* said) {
  std::string text = said ? said : "";
  while (!text.empty() && (text.back() == '.' || text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  return text;
}

}  // namespace FMOD
