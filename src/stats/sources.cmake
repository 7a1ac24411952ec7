set(stats_LOGIC printpage.cpp)
set(stats_WINDOWS stats.cpp more.cpp prtform.cpp)
