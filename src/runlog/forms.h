#pragma once
// Every window of the program, created on first use and then hidden and shown
// again; the graph window is created anew on each opening. Windows reach one
// another and the program state through this one object.
//
//   Program (run table, health table, pick lists, flags)   <- Qt-free state
//      ^
//   Forms (owns the windows) -> each window's handlers read their boxes, call
//      the Qt-free logic, write the results into controls, and reach dialogs,
//      files, printer and screen through src/platform.

#include "runlog/program.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace stw {

class Form1;
class List;
class Add;
class EditFrm;
class DelWarn;
class EmptyWarn;
class Stats;
class More;
class PrtForm;
class Health;
class Ctrl;
class Graph2;
class Importer;

class Forms {
 public:
  explicit Forms(Program& program);
  ~Forms();
  Forms(const Forms&) = delete;
  Forms& operator=(const Forms&) = delete;

  Program& program() { return program_; }

  // Runs the start-up sequence: the title window's Load.
  void Start();

  Form1& form1();
  List& list();
  Add& add();
  EditFrm& editFrm();
  DelWarn& delWarn();
  EmptyWarn& emptyWarn();
  Stats& stats();
  More& more();
  PrtForm& prtForm();
  Health& health();
  Ctrl& ctrl();

  // The open graph window, or nullptr.
  Graph2* graph2() { return graph2_.get(); }
  // Creates the graph window anew; its Load draws the default graph.
  Graph2& openGraph2();
  // Discards the graph window (later, from the event loop, when it is the caller).
  void discardGraph2();

  // File > Import Runs, created with the main window.
  Importer& importer();

  bool listExists() const { return list_ != nullptr; }
  bool addExists() const { return add_ != nullptr; }
  bool editFrmExists() const { return editFrm_ != nullptr; }
  bool healthExists() const { return health_ != nullptr; }

  // Closes every window, the main window last.
  void UnloadAll();

 private:
  Program& program_;
  std::unique_ptr<Form1> form1_;
  std::unique_ptr<List> list_;
  std::unique_ptr<Add> add_;
  std::unique_ptr<EditFrm> editFrm_;
  std::unique_ptr<DelWarn> delWarn_;
  std::unique_ptr<EmptyWarn> emptyWarn_;
  std::unique_ptr<Stats> stats_;
  std::unique_ptr<More> more_;
  std::unique_ptr<PrtForm> prtForm_;
  std::unique_ptr<Health> health_;
  std::unique_ptr<Ctrl> ctrl_;
  std::unique_ptr<Graph2> graph2_;
  std::unique_ptr<Importer> importer_;
  // Graph windows left by their own handlers go later, from the event loop;
  // whatever has not gone by the time the program closes goes with it.
  std::vector<QPointer<Graph2>> discarded_;
};

}  // namespace stw
