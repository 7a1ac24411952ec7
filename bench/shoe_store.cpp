// Puts 20 pairs of shoes into the store of the data folder it runs in, and each
// run of its Rezured.dat on one of them in turn: the Shoes window of
// bench/commands.sh then totals 5000 runs over 20 shoes.

#include "runlog/runlog.h"
#include "store/store.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

int main() {
  std::ifstream in("Rezured.dat", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  stw::RunLog log;
  stw::ParseRunLog(bytes.str(), log);
  stw::Store store;
  // The program's name for it (storefile.cpp), which links Qt.
  const stw::Store::Opened opened = store.open("Stridewise.db");
  if (opened.problem != stw::StoreProblem::None) {
    std::cerr << "shoe_store: " << opened.message << "\n";
    return 1;
  }
  std::vector<std::int64_t> ids;
  for (int k = 0; k < 20; ++k) {
    const auto id = store.addShoe({0, "Shoe " + std::to_string(k + 1), "Brand Model " + std::to_string(k + 1),
                                   "2020-01-01", 400.0 + 20 * k, k % 7 == 6, k == 0, ""});
    if (!id) {
      std::cerr << "shoe_store: " << store.error() << "\n";
      return 1;
    }
    ids.push_back(*id);
  }
  std::vector<stw::RunShoe> links;
  for (std::size_t i = 0; i < log.runs().size(); ++i)
    links.push_back({stw::RunKeyOf(log.runs()[i]), ids[i % ids.size()]});
  if (!store.setShoes(links)) {
    std::cerr << "shoe_store: " << store.error() << "\n";
    return 1;
  }
  std::cout << links.size() << " runs on " << ids.size() << " shoes\n";
  return 0;
}
