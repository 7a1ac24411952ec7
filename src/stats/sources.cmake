set(stats_LOGIC printpage.cpp statistics.cpp frequency.cpp predictions.cpp records.cpp predictiontable.cpp)
set(stats_WINDOWS statisticswindow.cpp morestatisticswindow.cpp runlistpagewindow.cpp recordswindow.cpp shoeswindow.cpp)
