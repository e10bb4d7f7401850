#include "workbook/iso_date.h"

#include <cstdint>

namespace hakohige {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's
// days_from_civil).
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool leap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned days_in_month(std::int64_t y, unsigned m) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

class Scanner {
 public:
  explicit Scanner(std::string_view s) : s_(s) {}
  bool done() const { return i_ == s_.size(); }
  bool take(char c) {
    if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
    return false;
  }
  // Exactly `n` digits.
  std::optional<unsigned> digits(int n) {
    unsigned v = 0;
    for (int k = 0; k < n; ++k, ++i_) {
      if (i_ >= s_.size() || s_[i_] < '0' || s_[i_] > '9') return std::nullopt;
      v = v * 10 + static_cast<unsigned>(s_[i_] - '0');
    }
    return v;
  }
  // The fraction after a decimal point, as a value below 1.
  double fraction() {
    double v = 0, scale = 0.1;
    for (; i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9'; ++i_, scale /= 10) v += (s_[i_] - '0') * scale;
    return v;
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

// A date and time as ISO 8601 writes it: the day from 1970-01-01 (none
// for a time alone) and the time as a fraction of a day.
struct DateTime {
  std::optional<std::int64_t> day;
  double time = 0;
};

std::optional<DateTime> parse_date_time(std::string_view text) {
  Scanner in(text);
  DateTime out;
  const bool time_only = text.starts_with('T') || (text.size() > 2 && text[2] == ':');
  if (!time_only) {
    const auto y = in.digits(4);
    if (!y || !in.take('-')) return std::nullopt;
    const auto m = in.digits(2);
    if (!m || *m < 1 || *m > 12 || !in.take('-')) return std::nullopt;
    const auto d = in.digits(2);
    if (!d || *d < 1 || *d > days_in_month(*y, *m)) return std::nullopt;
    out.day = days_from_civil(*y, *m, *d);
  }
  if (in.take('T') || time_only) {
    const auto h = in.digits(2);
    if (!h || *h > 24 || !in.take(':')) return std::nullopt;
    const auto mi = in.digits(2);
    if (!mi || *mi > 59) return std::nullopt;
    double seconds = 0;
    if (in.take(':')) {
      const auto s = in.digits(2);
      if (!s || *s > 60) return std::nullopt;
      seconds = *s;
      if (in.take('.')) seconds += in.fraction();
    }
    out.time = (*h * 3600.0 + *mi * 60.0 + seconds) / 86400.0;
  }
  if (!in.take('Z') && (in.take('+') || in.take('-'))) {  // a zone: Z, +hh:mm or -hh:mm
    if (!in.digits(2) || !in.take(':') || !in.digits(2)) return std::nullopt;
  }
  if (!in.done()) return std::nullopt;
  return out;
}

}  // namespace

std::optional<double> iso_date_serial(std::string_view text, bool date1904) {
  const std::optional<DateTime> parsed = parse_date_time(text);
  if (!parsed) return std::nullopt;
  if (!parsed->day) return parsed->time;
  std::int64_t n = *parsed->day - days_from_civil(date1904 ? 1904 : 1899, date1904 ? 1 : 12, date1904 ? 1 : 30);
  if (!date1904 && n < 61) --n;  // before the 29 February 1900 that the 1900 system counts
  return static_cast<double>(n) + parsed->time;
}

std::optional<double> iso_date_serial_since(std::string_view text, std::int64_t null_date) {
  const std::optional<DateTime> parsed = parse_date_time(text);
  if (!parsed) return std::nullopt;
  if (!parsed->day) return parsed->time;
  return static_cast<double>(*parsed->day - null_date) + parsed->time;
}

std::optional<std::int64_t> iso_date_day(std::string_view text) {
  const std::optional<DateTime> parsed = parse_date_time(text);
  if (!parsed || !parsed->day || parsed->time != 0) return std::nullopt;
  return parsed->day;
}

}  // namespace hakohige
