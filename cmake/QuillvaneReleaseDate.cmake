# SPDX-License-Identifier: GPL-3.0-or-later
# The release date (QUILLVANE_RELEASE_DATE, YYYY-MM-DD) in the other forms
# that the generated files need:
#   QUILLVANE_RELEASE_EPOCH    seconds since 1970 at its midnight, UTC: the
#                              SOURCE_DATE_EPOCH that help2man dates its page by
#   QUILLVANE_RELEASE_RFC2822  "Tue, 15 Dec 2026 00:00:00 +0000", the
#                              changelog's date
#   QUILLVANE_RELEASE_MONTH    "December 2026", the window's manual page's date
if(NOT QUILLVANE_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
  message(FATAL_ERROR "QUILLVANE_RELEASE_DATE is not YYYY-MM-DD: '${QUILLVANE_RELEASE_DATE}'")
endif()
math(EXPR _year "${CMAKE_MATCH_1}")
math(EXPR _month "${CMAKE_MATCH_2}")
set(_dd "${CMAKE_MATCH_3}")
math(EXPR _day "${CMAKE_MATCH_3}")

# Days since 1970-01-01 of a proleptic Gregorian date, counting years from
# March so that the leap day ends the year.
if(_month LESS_EQUAL 2)
  math(EXPR _y "${_year} - 1")
  math(EXPR _m "${_month} + 9")
else()
  set(_y ${_year})
  math(EXPR _m "${_month} - 3")
endif()
math(EXPR _era "${_y} / 400")
math(EXPR _yoe "${_y} - ${_era} * 400")
math(EXPR _doy "(153 * ${_m} + 2) / 5 + ${_day} - 1")
math(EXPR _doe "${_yoe} * 365 + ${_yoe} / 4 - ${_yoe} / 100 + ${_doy}")
math(EXPR _days "${_era} * 146097 + ${_doe} - 719468")

math(EXPR QUILLVANE_RELEASE_EPOCH "${_days} * 86400")
set(_weekdays Thu Fri Sat Sun Mon Tue Wed)  # 1970-01-01 was a Thursday
math(EXPR _weekday "${_days} % 7")
list(GET _weekdays ${_weekday} _weekday)
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(_month_names January February March April May June July August September October November December)
math(EXPR _month_index "${_month} - 1")
list(GET _months ${_month_index} _month_short)
list(GET _month_names ${_month_index} _month_long)
set(QUILLVANE_RELEASE_RFC2822 "${_weekday}, ${_dd} ${_month_short} ${_year} 00:00:00 +0000")
set(QUILLVANE_RELEASE_MONTH "${_month_long} ${_year}")
