set(store_LOGIC store.cpp runlinks.cpp gzip.cpp)
set(store_WINDOWS keeper.cpp storefile.cpp)
