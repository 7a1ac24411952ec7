set(graphs_LOGIC healthlog.cpp series.cpp)
set(graphs_WINDOWS healthfile.cpp health.cpp ctrl.cpp graph2.cpp)
