#include "ui/ui.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/os/device.h"

namespace brelvano {

namespace {

// A server value as a real: numbers as they are, numeric texts read, the rest 0.
double real_of(const nlohmann::json& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    if (end != s.c_str()) return d;
  }
  return 0.0;
}

bool digits(std::string_view s, size_t from, size_t count, int& out) {
  out = 0;
  for (size_t i = from; i < from + count; ++i) {
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long days_from_civil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civil_from_days(long long z, long long& y, unsigned& m, unsigned& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

constexpr const char* MONTHS[12] = {"ene", "feb", "mar", "abr", "may", "jun",
                                    "jul", "ago", "sep", "oct", "nov", "dic"};

}  // namespace

Ui::Color Ui::ball_color(int number) {
  if (number >= 9 && number <= 15) number -= 8;
  if (number < 0 || number > 8) number = 0;
  return BALL_COLORS[static_cast<size_t>(number)];
}

std::string Ui::text_of(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  return value.dump();
}

std::pair<std::string, Ui::Color> Ui::rarity(const json& key) {
  const RarityRow& row = RARITY[static_cast<size_t>(rarity_rank(key))];
  return {std::string(row.name), row.color};
}

int Ui::rarity_rank(const json& key) {
  const std::string k = text_of(key);
  for (size_t i = 0; i < RARITY.size(); ++i)
    if (RARITY[i].key == k) return static_cast<int>(i);
  return 0;
}

std::string Ui::number(double value) {
  if (!std::isfinite(value)) value = 0;
  // Beyond this the digits are not worth showing exactly; keeps the cast defined.
  constexpr double LIMIT = 9.0e18;
  value = std::round(value);  // halves away from zero
  if (value > LIMIT) value = LIMIT;
  if (value < -LIMIT) value = -LIMIT;
  long long n = static_cast<long long>(value);
  const bool negative = n < 0;
  unsigned long long u = negative ? static_cast<unsigned long long>(-n) : static_cast<unsigned long long>(n);
  std::string digits = std::to_string(u);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (negative) out.push_back('-');
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back('.');
    out.push_back(digits[i]);
  }
  return out;
}

std::string Ui::number(const json& value) { return number(real_of(value)); }

std::string Ui::money(const json& value, std::string_view currency) {
  if (currency == "COINS") return number(value) + " monedas";
  return "$" + number(value) + " " + std::string(currency);
}

std::string Ui::price(const json& value, std::string_view currency) {
  if (value.is_null() || real_of(value) == 0.0) return "Gratis";
  return money(value, currency);
}

std::string Ui::date(const json& iso) { return date(iso, bx::os::utc_offset_minutes()); }

std::string Ui::date(const json& iso, int utc_offset_minutes) {
  constexpr const char* NONE = "—";
  if (!iso.is_string()) return NONE;
  const std::string& s = iso.get_ref<const std::string&>();
  if (s.empty()) return NONE;
  int year, month, day, hour, minute, second;
  const bool ok = digits(s, 0, 4, year) && s.size() > 4 && s[4] == '-' && digits(s, 5, 2, month) &&
                  s.size() > 7 && s[7] == '-' && digits(s, 8, 2, day) && s.size() > 10 &&
                  (s[10] == 'T' || s[10] == ' ') && digits(s, 11, 2, hour) && s.size() > 13 &&
                  s[13] == ':' && digits(s, 14, 2, minute) && s.size() > 16 && s[16] == ':' &&
                  digits(s, 17, 2, second);
  if (!ok || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
    return NONE;
  long long t = days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400LL +
                hour * 3600LL + minute * 60LL + second + utc_offset_minutes * 60LL;
  long long days = t >= 0 ? t / 86400 : (t - 86399) / 86400;
  long long secs = t - days * 86400;
  long long y;
  unsigned m, d;
  civil_from_days(days, y, m, d);
  const int h = static_cast<int>(secs / 3600);
  const int min = static_cast<int>(secs % 3600 / 60);
  const int h12 = h % 12 == 0 ? 12 : h % 12;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%u %s, %d:%02d %s", d, MONTHS[m - 1], h12, min, h < 12 ? "a. m." : "p. m.");
  return buf;
}

std::string Ui::duration(const json& seconds) {
  double v = real_of(seconds);
  if (!std::isfinite(v)) v = 0;
  v = std::trunc(v);
  if (std::fabs(v) > 9.0e15) v = std::copysign(9.0e15, v);
  long long s = static_cast<long long>(v);
  // A negative span shows its sign once, in front ("-1:05"), not inside the seconds.
  const char* sign = s < 0 ? "-" : "";
  if (s < 0) s = -s;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%lld:%02lld", sign, s / 60, s % 60);
  return buf;
}

}  // namespace brelvano
