set(store_LOGIC store.cpp runlinks.cpp gzip.cpp shoetotals.cpp)
set(store_WINDOWS keeper.cpp storefile.cpp)
