set(stats_LOGIC statistics.cpp frequency.cpp)
set(stats_WINDOWS stats.cpp more.cpp prtform.cpp)
