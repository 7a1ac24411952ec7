set(graphs_LOGIC healthlog.cpp)
set(graphs_WINDOWS healthfile.cpp health.cpp ctrl.cpp graph2.cpp)
