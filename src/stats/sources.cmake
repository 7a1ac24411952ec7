set(stats_LOGIC printpage.cpp statistics.cpp frequency.cpp)
set(stats_WINDOWS stats.cpp more.cpp prtform.cpp)
