// Key codes: the classic PC text-mode codes the whole program speaks.
//
// Navigation keys share their codes with Ctrl-letters (Up = Ctrl-E, PgDn =
// Ctrl-C ...), and routines rely on it: pushing Ctrl-E moves a light bar up.
// Where two keys share a code and an editor must still tell them apart
// (Ctrl-Right and Ctrl-B, Ctrl-End and Ctrl-W, Ctrl-Left and Ctrl-Z), the Key
// says whether it came from the navigation key.
#pragma once

namespace tillora::con {

struct Key {
  int code = 0;      // 0: no key (a time-out)
  bool nav = false;  // produced by a cursor or editing key, not by the Ctrl-letter

  bool operator==(const Key&) const = default;
  bool none() const { return code == 0; }
  // A printable code page 437 character (32-255), as typed into a field.
  bool printable() const { return code >= 32 && code <= 255 && code != 127; }
};

namespace keys {

constexpr int kCtrlA = 1, kCtrlB = 2, kCtrlC = 3, kCtrlD = 4, kCtrlE = 5, kCtrlF = 6;
constexpr int kCtrlG = 7, kCtrlH = 8, kCtrlI = 9, kCtrlJ = 10, kCtrlK = 11, kCtrlL = 12;
constexpr int kCtrlM = 13, kCtrlN = 14, kCtrlO = 15, kCtrlP = 16, kCtrlQ = 17, kCtrlR = 18;
constexpr int kCtrlS = 19, kCtrlT = 20, kCtrlU = 21, kCtrlV = 22, kCtrlW = 23, kCtrlX = 24;
constexpr int kCtrlY = 25, kCtrlZ = 26;

constexpr int kEnter = 13;
constexpr int kCtrlEnter = 10;
constexpr int kEscape = 27;
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kShiftTab = 271;

constexpr int kUp = kCtrlE;
constexpr int kDown = kCtrlX;
constexpr int kLeft = kCtrlS;
constexpr int kRight = kCtrlD;
constexpr int kPgUp = kCtrlR;
constexpr int kPgDn = kCtrlC;
constexpr int kHome = kCtrlA;
constexpr int kEnd = kCtrlF;
constexpr int kIns = kCtrlV;
constexpr int kDel = kCtrlG;
constexpr int kCtrlLeft = kCtrlZ;
constexpr int kCtrlRight = kCtrlB;
constexpr int kCtrlHome = 29;
constexpr int kCtrlEnd = kCtrlW;
constexpr int kCtrlPgUp = 31;
constexpr int kCtrlPgDn = 30;

constexpr int kF1 = 28;
constexpr int kF2 = -1, kF3 = -2, kF4 = -3, kF5 = -4, kF6 = -5;
constexpr int kF7 = -6, kF8 = -7, kF9 = -8, kF10 = -9;
// F(n) for n = 1 ... 10.
constexpr int F(int n) {
  return n == 1 ? kF1 : 1 - n;
}

// The navigation key `code` as a Key that says it came from that key.
constexpr Key Nav(int code) {
  return Key{code, true};
}

}  // namespace keys
}  // namespace tillora::con
