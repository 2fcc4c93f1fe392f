/*
 * Turns seconds since the Unix epoch into a UTC year, month and day with integer arithmetic alone.
 */
#include "backend/api/Types.h"

namespace backend {

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil_from_days).
CivilDate ToCivilDate(Timestamp t) {
    // Division truncates towards zero, so negative times are shifted first: t = -1 gives -86400 /
    // 86400 = -1, the day before the epoch, not day 0.
    std::int64_t days = t >= 0 ? t / 86400 : (t - 86399) / 86400;
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // Years are counted from March here, so January and February belong to the next calendar year.
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return CivilDate{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

}  // namespace backend
