#include <gtest/gtest.h>

#include "platform/file_system.h"

namespace tillora {
namespace {

TEST(DosPatternTest, MatchesLikeTheOldFileServices) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      // '*' takes the rest of the base name or of the extension.
      {"ZRP*.*", "ZRP00123.TXT", true},
      {"ZRP*.*", "zrp1", true},  // "*.*" also takes names without a dot
      {"ZRP*.*", "ZR.TXT", false},
      {"ZRP*.*", "XZRP1.TXT", false},
      {"*.*", "README", true},
      {"*.*", "a.b.c", true},
      {"*.SL1", "SPRING.SL1", true},
      {"*.SL1", "spring.sl1", true},
      {"*.SL1", "SPRING.SL10", false},
      {"*.SL1", "SL1", false},
      {"A*B.DBF", "AXYZ.DBF", true},  // characters after '*' are ignored
      // '?' is one character, or none at the end of a part.
      {"???-19??.DBF", "SL1-1993.DBF", true},
      {"???-19??.DBF", "sl1-1993.dbf", true},
      {"???-19??.DBF", "SL1-199.DBF", true},
      {"???-19??.DBF", "SL1-19.DBF", true},
      {"???-19??.DBF", "SL1-2093.DBF", false},
      {"???-19??.DBF", "SL12-1993.DBF", false},
      {"???-19??.DBF", "SL1-19933.DBF", false},
      {"AB??", "AB", true},
      {"AB??", "ABCD", true},
      {"AB??", "ABCDE", false},
      {"AB?C", "AB", false},
      {"FILE.??", "FILE.", true},
      // The extension is what follows the last dot.
      {"*.DBF", "SL1.OLD.DBF", true},
      {"SL1.*", "SL1.OLD.DBF", false},
      // Without a dot the pattern takes only names without an extension.
      {"ZRP*", "ZRP1", true},
      {"ZRP*", "ZRP1.TXT", false},
      {"*.", "NOEXT", true},
      {"*.", "HAS.EXT", false},
      // No wildcard: the whole name, case ignored.
      {"tillora.cfg", "TILLORA.CFG", true},
      {"tillora.cfg", "tillora.cf", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.matches)
        << "pattern \"" << c.pattern << "\", name \"" << c.name << "\"";
  }
}

}  // namespace
}  // namespace tillora
