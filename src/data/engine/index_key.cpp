/*
 * Turns a value into bytes of a fixed width whose plain byte order follows the order of the
 * values. Text is cut or padded with blanks, numbers are filled with zeros, and the other types,
 * nil included, are filled up with zero bytes.
 */
#include <algorithm>

#include "data/engine/ntx_index.h"

namespace tillora::db {
namespace {

constexpr int kMaxNumberWidth = 100;

}  // namespace

std::string MakeIndexKey(const Value& v, int key_size, int key_decimals) {
  if (key_size <= 0) return "";
  const size_t size = static_cast<size_t>(key_size);
  std::string key;
  switch (v.type()) {
    case Value::Type::kCharacter:
    case Value::Type::kMemo:
      key = v.text();
      key.resize(size, ' ');
      return key;
    case Value::Type::kNumeric: {
      // FormatNumber builds at most about a hundred characters; wider keys get
      // more leading blanks.
      key = FormatNumber(v.number(), std::min(key_size, kMaxNumberWidth), key_decimals);
      key.insert(0, size - key.size(), ' ');
      size_t i = 0;
      while (i < key.size() && key[i] == ' ') key[i++] = '0';
      // Digits of a negative number are mirrored to characters below '0', so the larger magnitude
      // sorts first. At width 5, -12 becomes ",,,+*" and -13 becomes ",,,+)", which is lower
      // because ')' is below '*'.
      if (i < key.size() && key[i] == '-') {
        key[i] = '0';
        for (char& c : key) {
          if (c >= '0' && c <= '9') c = static_cast<char>('0' - (c - '0') - 4);
        }
      }
      return key;
    }
    case Value::Type::kDate:
      key = v.date().ToDtos();
      break;
    case Value::Type::kLogical:
      key.assign(1, v.logical() ? 'T' : 'F');
      break;
    case Value::Type::kNil:
      break;
  }
  key.resize(size, '\0');
  return key;
}

}  // namespace tillora::db
