/*
 * Reads, checks and writes the report printer settings in the "Printer" section of a
 * SettingsStore, keeping pool.PrintFontSize and pool.PrintOrientation in step with it. A stored
 * value that is not a whole in-range integer falls back to a default.
 */
#include "reports/logic/printer_settings.h"

#include <charconv>
#include <cmath>

#include "core/text_format.h"

namespace qb {

namespace {

// Only spaces are trimmed, and what is left must be an integer as a whole: " 12 " reads as 12,
// while "12pt" and an all-blank text fail.
bool ReadInt(const std::string& text, int& value) {
  auto b = text.find_first_not_of(' ');
  if (b == std::string::npos) return false;
  auto e = text.find_last_not_of(' ') + 1;
  auto [ptr, ec] = std::from_chars(text.data() + b, text.data() + e, value);
  return ec == std::errc() && ptr == text.data() + e;
}

}  // namespace

void LoadPrinterSettings(PoolState& pool, const SettingsStore& settings) {
  int size = 0;
  pool.PrintFontSize =
      ReadInt(settings.GetSetting("Printer", "FontSize", "8"), size) && size >= kMinPrintFontSize &&
              size <= kMaxPrintFontSize
          ? static_cast<int16_t>(size)
          : kDefaultPrintFontSize;
  int orientation = 0;
  // Any orientation other than 1 or 2, or one that cannot be read, becomes 2.
  pool.PrintOrientation =
      ReadInt(settings.GetSetting("Printer", "Orientation", "2"), orientation) &&
              (orientation == 1 || orientation == 2)
          ? static_cast<int16_t>(orientation)
          : 2;
}

bool FontSizeTextInRange(const std::string& text) {
  double v = BoxNumber(text);
  return v >= kMinPrintFontSize && v <= kMaxPrintFontSize;
}

int FontSizeFromText(const std::string& text) {
  // The value is rounded before the range check, so "8.6" saves as 9.
  double v = std::round(BoxNumber(text));
  if (!(v >= kMinPrintFontSize && v <= kMaxPrintFontSize)) return kDefaultPrintFontSize;
  return static_cast<int>(v);
}

void SavePrinterSettings(PoolState& pool, SettingsStore& settings, int fontSize, int orientation) {
  // Any orientation other than 1 is saved as 2, while the font size is written exactly as given.
  pool.PrintOrientation = static_cast<int16_t>(orientation == 1 ? 1 : 2);
  settings.SaveSetting("Printer", "Orientation", std::to_string(pool.PrintOrientation));
  pool.PrintFontSize = static_cast<int16_t>(fontSize);
  settings.SaveSetting("Printer", "FontSize", std::to_string(pool.PrintFontSize));
}

}  // namespace qb
