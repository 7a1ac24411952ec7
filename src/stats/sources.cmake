set(stats_LOGIC)
set(stats_WINDOWS stats.cpp more.cpp prtform.cpp)
