/*
 * Reads the settings files into one Settings value that starts from the built-in defaults.
 * LoadSettings passes each file's text to ReadInto, which works line by line and writes into the
 * same value, so a later file replaces only the keys it gives. Lines that cannot be used are added
 * to the problem list, if the caller supplied one, and reading goes on.
 */
#include "shell/settings.h"

#include <algorithm>
#include <cctype>

namespace tillora::shell {
namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string ReadWhole(FileSystem& fs, const std::string& name) {
  auto file = fs.Open(name, OpenMode::kRead, /*exclusive=*/false);
  if (!file.ok()) return "";
  auto size = (*file)->Size();
  // A file above 1 MiB is treated like a missing one: the empty text has no lines, so the settings
  // stay as they are and no problem is reported.
  if (!size.ok() || *size > (1u << 20)) return "";
  std::string text(*size, '\0');
  size_t got = 0;
  if (!(*file)->ReadAt(0, text.size(), text.data(), &got).ok()) return "";
  // Fewer bytes may arrive than were asked for; without this the text would end in zero bytes.
  text.resize(got);
  return text;
}

// A settings line as a problem report quotes it: every byte that is not
// printable ASCII as \xNN, and at most 30 characters of it.
std::string Quoted(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // The limit is on the escaped text, where an unprintable byte takes four characters: a line of
    // only such bytes is cut after eight of them, at 32 characters.
    if (out.size() >= 30) {
      out += "...";
      break;
    }
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return "\"" + out + "\"";
}

void ReadInto(Settings* settings, const std::string& name, const std::string& text,
              std::vector<std::string>* problems) {
  size_t pos = 0;
  int number = 0;
  auto complain = [&](const std::string& why) {
    if (problems) problems->push_back(name + " line " + std::to_string(number) + ": " + why);
  };
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // A last line without a newline runs to the end of the text; pos then lands past it and the
    // loop stops.
    if (end == std::string::npos) end = text.size();
    std::string line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    // Counted before blank and comment lines are skipped, so a reported number is the line's place
    // in the file.
    ++number;
    if (line.empty() || line[0] == ';' || line[0] == '#' || line[0] == '[') continue;
    // The first "=" divides the line, so a value may itself contain "=", as a spooler command
    // might.
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      complain("no '=' in " + Quoted(line));
      continue;
    }
    std::string key = Lower(Trim(line.substr(0, eq)));
    std::string value = Trim(line.substr(eq + 1));
    if (key == "printer_port") {
      settings->printer_port = value;
    } else if (key == "default_login") {
      std::string login = NormalisedLogin(value);
      // An empty log-in is reported and leaves the value from an earlier file in place; the other
      // keys accept an empty value and overwrite.
      if (login.empty()) {
        complain("default_login is empty");
      } else {
        settings->default_login = login;
      }
    } else if (key == "drive_a") {
      settings->drive_a = value;
    } else if (key == "drive_b") {
      settings->drive_b = value;
    } else {
      complain("unknown key " + Quoted(key));
    }
  }
}

}  // namespace

std::string NormalisedLogin(const std::string& value) {
  std::string s = Trim(value);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Cut first, then trim: the cut may end in blanks ("OWNER     X").
  if (s.size() > 10) s = Trim(s.substr(0, 10));
  return s;
}

Settings LoadSettings(FileSystem& fs, const std::vector<std::string>& files,
                      std::vector<std::string>* problems) {
  Settings settings;
  for (const std::string& name : files) ReadInto(&settings, name, ReadWhole(fs, name), problems);
  return settings;
}

}  // namespace tillora::shell
