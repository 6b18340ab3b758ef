#include "data/engine/expression_functions.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tillora::db::expr {
namespace {

using Type = Value::Type;
using Types = std::vector<Type>;
using Args = std::vector<Value>;

// Julian day number DESCEND() of a date counts down from.
constexpr double kDescendDateBase = 5231808;
// Decimals of DESCEND() of a number: those of SET DECIMALS, 2 by default.
constexpr int kDescendDecimals = 2;

int IntegerPlaces(double n) {
  return n >= 1e10 || n <= -1e9 ? 20 : 10;
}

// An integer argument (a width, a position), cut towards zero and kept in a
// range where the arithmetic on it cannot overflow; 0 for what is not a
// number (the difference of two infinite ones).
long long IntArg(const Value& v) {
  if (std::isnan(v.number())) return 0;
  return static_cast<long long>(std::clamp(v.number(), -1e9, 1e9));
}

Status WrongType(const char* function, int arg, const char* wanted) {
  return Status::InvalidArgument(std::string(function) + "() needs " + wanted + " as argument " +
                                 std::to_string(arg));
}

// Result rules ---------------------------------------------------------------

Result<Type> TextToText(const char* name, const Types& a) {
  if (a[0] != Type::kCharacter) return WrongType(name, 1, "a character value");
  return Type::kCharacter;
}
Result<Type> UpperType(const Types& a) {
  return TextToText("UPPER", a);
}
Result<Type> TrimType(const Types& a) {
  return TextToText("TRIM", a);
}
Result<Type> RtrimType(const Types& a) {
  return TextToText("RTRIM", a);
}
Result<Type> LtrimType(const Types& a) {
  return TextToText("LTRIM", a);
}
Result<Type> AlltrimType(const Types& a) {
  return TextToText("ALLTRIM", a);
}

Result<Type> ValType(const Types& a) {
  if (a[0] != Type::kCharacter) return WrongType("VAL", 1, "a character value");
  return Type::kNumeric;
}

Result<Type> StrType(const Types& a) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != Type::kNumeric) return WrongType("STR", static_cast<int>(i) + 1, "a number");
  }
  return Type::kCharacter;
}

Result<Type> DtosType(const Types& a) {
  if (a[0] != Type::kDate) return WrongType("DTOS", 1, "a date");
  return Type::kCharacter;
}

Result<Type> DescendType(const Types& a) {
  switch (a[0]) {
    case Type::kCharacter:
      return Type::kCharacter;
    case Type::kNumeric:
    case Type::kDate:
      return Type::kNumeric;
    case Type::kLogical:
      return Type::kLogical;
    default:
      return WrongType("DESCEND", 1, "a character, numeric, date or logical value");
  }
}

Result<Type> SubstrType(const Types& a) {
  if (a[0] != Type::kCharacter) return WrongType("SUBSTR", 1, "a character value");
  for (size_t i = 1; i < a.size(); ++i) {
    if (a[i] != Type::kNumeric) return WrongType("SUBSTR", static_cast<int>(i) + 1, "a number");
  }
  return Type::kCharacter;
}

// Evaluation -----------------------------------------------------------------

Value Upper(const Args& a) {
  std::string s = a[0].text();
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return Value::Char(std::move(s));
}

std::string RightTrimmed(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}
std::string LeftTrimmed(const std::string& s) {
  size_t begin = s.find_first_not_of(' ');
  return begin == std::string::npos ? std::string() : s.substr(begin);
}
Value Rtrim(const Args& a) {
  return Value::Char(RightTrimmed(a[0].text()));
}
Value Ltrim(const Args& a) {
  return Value::Char(LeftTrimmed(a[0].text()));
}
Value Alltrim(const Args& a) {
  return Value::Char(LeftTrimmed(RightTrimmed(a[0].text())));
}

// VAL(): the number at the start of the text (after blanks and a sign); 0 when
// there is none. Its width and decimals follow the text: integer places are the
// characters before the decimal point (blanks and sign included), decimals
// those after it; without a point the width is the whole text's length.
Value Val(const Args& a) {
  const std::string& s = a[0].text();
  const int len = static_cast<int>(s.size());
  int pos = 0;
  while (pos < len && s[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < len && (s[pos] == '-' || s[pos] == '+')) negative = s[pos++] == '-';
  int places = pos;
  int decimals = 0, trailing = 0;
  bool point = false;
  double n = 0;
  for (; pos < len; ++pos) {
    const char c = s[pos];
    if (c >= '0' && c <= '9') {
      n = n * 10 + (c - '0');
      if (point) {
        ++decimals;
      } else {
        ++places;
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      // The number ends here; the rest still sizes the result.
      while (!point && pos < len) {
        if (s[pos++] == '.') {
          point = true;
        } else {
          ++places;
        }
      }
      if (point) trailing = len - pos;
      break;
    }
  }
  if (decimals > 0) n /= std::pow(10.0, decimals);
  if (negative) n = -n;
  const int dec = decimals + trailing;
  int width;
  if (places > 10) {
    width = IntegerPlaces(n);
  } else if (dec == 0) {
    width = len;
  } else if (places == 0) {
    width = 1;
  } else if (negative && places == 1 && n != 0) {
    width = 2;
  } else {
    width = places;
  }
  return Value::Number(n, dec > 0 ? width + dec + 1 : width, dec);
}

// Widest STR() result: what FormatNumber can build (Harbour stops at 90 integer
// places).
constexpr long long kMaxStrWidth = 100;
constexpr long long kMaxStrDecimals = 15;

// STR(n): n's own width and decimals; STR(n, w): width w (10 when below 1), no
// decimals; STR(n, w, d): d decimals within width w, unless w is 1.
Value Str(const Args& a) {
  const Value& n = a[0];
  int width = n.width();
  int decimals = n.decimals();
  if (a.size() >= 2) {
    long long w = IntArg(a[1]);
    width = w < 1 ? 10 : static_cast<int>(std::min(w, kMaxStrWidth));
    decimals = 0;
  }
  if (a.size() >= 3 && width > 1) {
    long long d = IntArg(a[2]);
    decimals = d <= 0 ? 0 : static_cast<int>(std::min(d, kMaxStrDecimals));
  }
  return Value::Char(FormatNumber(n.number(), width, decimals));
}

Value Dtos(const Args& a) {
  return Value::Char(a[0].date().ToDtos());
}

Value Descend(const Args& a) {
  const Value& v = a[0];
  switch (v.type()) {
    case Type::kCharacter: {
      std::string s = v.text();
      for (char& c : s) c = static_cast<char>((256 - static_cast<unsigned char>(c)) & 0xFF);
      return Value::Char(std::move(s));
    }
    case Type::kNumeric:
      return ComputedNumber(-v.number(), kDescendDecimals);
    case Type::kDate: {
      double day = v.date().IsBlank() ? 0 : v.date().day_number();
      return ComputedNumber(kDescendDateBase - day, 0);
    }
    case Type::kLogical:
      return Value::Logical(!v.logical());
    default:
      return v;
  }
}

// SUBSTR(s, start [, count]): start counts from 1, or from the end when below
// 0 (0 is taken as 1); a start past the end or a count below 1 gives "".
Value Substr(const Args& a) {
  const std::string& s = a[0].text();
  const long long size = static_cast<long long>(s.size());
  long long start = IntArg(a[1]);
  if (start < 0) {
    start = std::max(0LL, start + size);
  } else if (start > 0) {
    --start;
  }
  if (start >= size) return Value::Char("");
  long long count = a.size() >= 3 ? IntArg(a[2]) : size - start;
  count = std::min(count, size - start);
  if (count <= 0) return Value::Char("");
  return Value::Char(s.substr(static_cast<size_t>(start), static_cast<size_t>(count)));
}

constexpr Function kFunctions[] = {
    {"UPPER", 1, 1, UpperType, Upper},
    {"VAL", 1, 1, ValType, Val},
    {"STR", 1, 3, StrType, Str},
    {"DTOS", 1, 1, DtosType, Dtos},
    {"DESCEND", 1, 1, DescendType, Descend},
    {"SUBSTR", 2, 3, SubstrType, Substr},
    {"TRIM", 1, 1, TrimType, Rtrim},
    {"RTRIM", 1, 1, RtrimType, Rtrim},
    {"LTRIM", 1, 1, LtrimType, Ltrim},
    {"ALLTRIM", 1, 1, AlltrimType, Alltrim},
};

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

const Function* FindFunction(std::string_view name) {
  for (const Function& f : kFunctions) {
    if (SameName(f.name, name)) return &f;
  }
  return nullptr;
}

Value ComputedNumber(double n, int decimals) {
  int places = IntegerPlaces(n);
  return Value::Number(n, decimals > 0 ? places + decimals + 1 : places, decimals);
}

const char* TypeName(Value::Type t) {
  switch (t) {
    case Type::kCharacter:
      return "character";
    case Type::kNumeric:
      return "numeric";
    case Type::kDate:
      return "date";
    case Type::kLogical:
      return "logical";
    case Type::kMemo:
      return "memo";
    case Type::kNil:
      break;
  }
  return "undefined";
}

}  // namespace tillora::db::expr
