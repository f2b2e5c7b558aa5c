#include "presenter/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "layout/file_io.h"
#include "layout/record.h"
#include "layout/run.h"
#include "presenter/pictures.h"
#include "presenter/texts.h"
#include "scratch_folder.h"

namespace presenter {
namespace {

namespace fs = std::filesystem;

// One thread lets another go on. A mutex and a condition variable, not
// std::binary_semaphore: in the Windows build's library (no futex) a release
// could be lost and the test hung.
class Signal {
 public:
  void Give() {
    {
      const std::lock_guard lock(mutex_);
      given_ = true;
    }
    changed_.notify_all();
  }
  void Take() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return given_; });
    given_ = false;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool given_ = false;
};

// A window that remembers what the session showed and answers its questions
// from the test.
class RecordingView : public WindowView {
 public:
  void SetText(Id id, std::string_view text) override { texts[id] = text; }
  void SetEnabled(Id id, bool on) override { enabled[id] = on; }
  void SetChoice(Id id, int index) override { choices[id] = index; }
  void RowsChanged() override { ++rows_changed; }
  void TreeChanged() override { ++tree_changed; }
  void ExcerptChanged() override {}
  void SetProgress(std::size_t done, std::size_t total) override { progress.push_back({done, total}); }
  std::optional<fs::path> Ask(Question question, const fs::path&) override {
    asked.push_back(question);
    return answer;
  }
  void Wake() override {
    {
      const std::lock_guard lock(wakes_mutex);
      ++woken;
    }
    woke.notify_all();
    // Holds the worker at its first word, so that a test acts while the work is under way.
    if (hold_first_wake.exchange(false)) {
      worker_waits.Give();
      go_on.Take();
    }
  }
  bool Confirm(std::string_view details) override {
    confirmations.emplace_back(details);
    return confirm;
  }
  // Waits until the session's threads have asked for RunPosted `count` times in all.
  bool AwaitWakes(int count) {
    std::unique_lock lock(wakes_mutex);
    return woke.wait_for(lock, std::chrono::seconds(60), [&] { return woken >= count; });
  }

  std::map<Id, std::string> texts;
  std::map<Id, bool> enabled;
  std::map<Id, int> choices;
  int rows_changed = 0, tree_changed = 0;
  std::vector<std::pair<std::size_t, std::size_t>> progress;
  bool confirm = true;
  std::optional<fs::path> answer;
  std::vector<Question> asked;
  std::atomic<int> woken{0};
  std::mutex wakes_mutex;
  std::condition_variable woke;
  std::atomic<bool> hold_first_wake{false};
  Signal worker_waits, go_on;
  std::vector<std::string> confirmations;
};

KeptSettings WidescreenOf(const fs::path& folder) {
  KeptSettings kept;
  kept.to_width = "1280";
  kept.to_height = "768";
  kept.kind = layout::Kind::XY;
  kept.folder = TextOf(folder);
  return kept;
}

class SessionTest : public testing::Test {
 protected:
  void SetUp() override {
    session.Start(WidescreenOf(scratch.ui()));
    session.Finish();
    ASSERT_GT(session.preview().RowCount(), 0u);
    // The tree follows the current row's file.
    const std::vector<std::size_t> main = RowsUnder("w/main");
    ASSERT_FALSE(main.empty());
    session.PickRows({main.front()}, main.front());
    ASSERT_EQ(session.preview().files()[session.Tree().File()].name, "main.xml");
  }

  // The visible rows of an element and of everything under it.
  std::vector<std::size_t> RowsUnder(std::string_view path) const {
    std::vector<std::size_t> rows;
    for (std::size_t r = 0; r < session.preview().RowCount(); ++r) {
      const std::string_view element = session.preview().Row(r).element;
      if (element.starts_with(path) && (element.size() == path.size() || element[path.size()] == '/'))
        rows.push_back(r);
    }
    return rows;
  }
  std::uint32_t NodeNamed(std::string_view path) const {
    const std::span<const ElementNode> nodes = session.Tree().Nodes();
    const auto found = std::find_if(nodes.begin(), nodes.end(), [&](const ElementNode& n) { return n.path == path; });
    EXPECT_NE(found, nodes.end()) << path;
    return static_cast<std::uint32_t>(found - nodes.begin());
  }
  std::set<std::string> GivenAnchors() const {
    std::set<std::string> given;
    for (std::size_t r = 0; r < session.preview().RowCount(); ++r) {
      const RowView row = session.preview().Row(r);
      if (row.role_given) given.insert(std::string(row.element) + "=" + std::string(layout::NameOf(*row.role)));
    }
    return given;
  }

  ScratchFolder scratch;
  RecordingView view;
  Session session{view};
};

TEST_F(SessionTest, StartShowsTheKeptSettingsAndLoadsTheKeptFolderOffTheWindowThread) {
  EXPECT_EQ(view.texts[Id::ToWidth], "1280");
  EXPECT_EQ(view.choices[Id::Kind], ChoiceIndex(Id::Kind, layout::Kind::XY));
  EXPECT_GT(view.woken, 0);
  EXPECT_EQ(view.progress.back().first, view.progress.back().second);
  EXPECT_EQ(view.texts[Id::Status], session.preview().StatusText());
  EXPECT_FALSE(session.Busy());
  EXPECT_EQ(session.Kept().folder, TextOf(scratch.ui()));
  // Nothing to stop, nothing to undo, no folder to write into yet.
  EXPECT_FALSE(view.enabled[Id::Cancel]);
  EXPECT_FALSE(view.enabled[Id::Undo]);
  EXPECT_FALSE(view.enabled[Id::TargetFolder]);
  EXPECT_TRUE(view.enabled[Id::Write]);
}

TEST_F(SessionTest, TheTreeIsTheCurrentFilesElementsByPath) {
  const ElementNodes& tree = session.Tree();
  const std::string file = session.preview().files()[tree.File()].name;
  EXPECT_EQ(tree.Nodes()[0].label, file);
  const std::uint32_t panel = NodeNamed("w/main/panel");
  EXPECT_EQ(tree.Nodes()[tree.Nodes()[panel].parent].path, "w/main");
  EXPECT_EQ(tree.Nodes()[panel].depth, 3u);  // the file, w, main, panel
  std::vector<std::string> children;
  for (std::uint32_t child : tree.ChildrenOf(panel)) children.push_back(tree.Nodes()[child].path);
  EXPECT_EQ(children, (std::vector<std::string>{"w/main/panel/caption", "w/main/panel/texture"}));
  EXPECT_EQ(tree.NodeOf("w/main/panel/caption"), NodeNamed("w/main/panel/caption"));
  EXPECT_EQ(tree.Nodes()[panel].label, "panel — от правого края");
}

TEST_F(SessionTest, PickingANodeShowsItsSubtreesRowsAndTheRootShowsAll) {
  const std::size_t all = session.preview().RowCount();
  const std::size_t button = RowsUnder("w/main/button").front();
  session.PickRows({button}, button);  // the button's: the tree is its file's
  session.PickNodes({NodeNamed("w/main/panel")});
  ASSERT_GT(session.preview().RowCount(), 0u);
  EXPECT_EQ(RowsUnder("w/main/panel").size(), session.preview().RowCount());
  // The picked row went with its element: the first row shown is current, and picked as the table shows it.
  EXPECT_EQ(session.CurrentRow(), std::optional<std::size_t>(0));
  EXPECT_EQ(session.PickedRows(), std::vector<std::size_t>{0});
  session.PickNodes({0});
  EXPECT_EQ(session.preview().RowCount(), all);
}

TEST_F(SessionTest, AnAnchorOnANodePlacesItsElementAsAWhole) {
  session.PickNodes({NodeNamed("w/main/panel")});
  session.Chosen(Id::Anchor, ChoiceIndex(Id::Anchor, layout::Role::Left));
  session.PickNodes({0});
  // The panel's x from the left, as the user gave it; everything inside it
  // keeps its offset, scaled; a texture's x lies in an image.
  std::size_t anchored = 0;
  for (std::size_t row : RowsUnder("w/main/panel")) {
    const RowView shown = session.preview().Row(row);
    if (shown.attribute != layout::Attribute::X || shown.element.ends_with("texture")) continue;
    const bool panel = shown.element == "w/main/panel";
    EXPECT_EQ(shown.role, panel ? layout::Role::Left : layout::Role::Scaled) << shown.element;
    EXPECT_EQ(shown.role_given, panel) << shown.element;
    ++anchored;
  }
  EXPECT_EQ(anchored, 2u);  // the panel's and its caption's
  EXPECT_EQ(session.Tree().Nodes()[NodeNamed("w/main/panel")].label, "panel — от левого края");
}

TEST_F(SessionTest, OneAnchorForSeveralPickedRows) {
  const std::size_t button = RowsUnder("w/main/button").front();
  const std::size_t panelx = RowsUnder("w/main/panelx").front();
  session.PickRows({button, panelx}, button);
  session.SetAnchor(layout::Role::Kept);
  EXPECT_EQ(GivenAnchors().count("w/main/button=kept") + GivenAnchors().count("w/main/panelx=kept"), 2u);
  // The picks follow their values into the new rows.
  EXPECT_EQ(session.PickedRows().size(), 2u);
}

TEST_F(SessionTest, RolesSavedAndLoadedComeBackTheSame) {
  session.PickRows({RowsUnder("w/main/button").front()}, std::nullopt);
  session.SetAnchor(layout::Role::Centre);
  const std::set<std::string> given = GivenAnchors();
  const fs::path roles = scratch.root() / "roles.txt";
  view.answer = roles;
  session.Clicked(Id::SaveRoles);
  EXPECT_NE(layout::ReadWholeFile(roles).find("w/main/button=centre"), std::string::npos);

  RecordingView other_view;
  Session other{other_view};
  other.Start(WidescreenOf(scratch.ui()));
  other.Finish();
  other.LoadRoles(roles);
  EXPECT_EQ(other_view.texts[Id::Summary], std::string(kRolesLoaded) + TextOf(roles));
  std::set<std::string> loaded;
  for (std::size_t r = 0; r < other.preview().RowCount(); ++r) {
    const RowView row = other.preview().Row(r);
    if (row.role_given) loaded.insert(std::string(row.element) + "=" + std::string(layout::NameOf(*row.role)));
  }
  EXPECT_EQ(loaded, given);
}

// Anchors set by hand belong to their folder: read again, left for another
// folder and back, or after a restart, they hold; «автоматически» gives an
// element back to the rules.
TEST_F(SessionTest, HandAnchorsStayWithTheirFolderUntilGivenBackToTheRules) {
  const std::size_t button = RowsUnder("w/main/button").front();
  session.PickRows({button}, button);
  session.SetAnchor(layout::Role::Centre);
  const std::set<std::string> given = GivenAnchors();
  ASSERT_EQ(given.count("w/main/button=centre"), 1u);

  session.Entered(Id::Source);
  session.Finish();
  EXPECT_EQ(GivenAnchors(), given);
  session.Load(scratch.ui() / "sub");
  session.Finish();
  EXPECT_TRUE(GivenAnchors().empty());
  session.Load(scratch.ui() / "." / "");
  session.Finish();
  EXPECT_EQ(GivenAnchors(), given);

  RecordingView restarted_view;
  Session restarted{restarted_view};
  restarted.Start(session.Kept());
  restarted.Finish();
  std::set<std::string> back;
  for (std::size_t r = 0; r < restarted.preview().RowCount(); ++r) {
    const RowView row = restarted.preview().Row(r);
    if (row.role_given) back.insert(std::string(row.element) + "=" + std::string(layout::NameOf(*row.role)));
  }
  EXPECT_EQ(back, given);

  const std::size_t again = RowsUnder("w/main/button").front();
  session.PickRows({again}, again);
  session.Chosen(Id::Anchor, ChoiceIndex(Id::Anchor, InferredAnchor{}));
  EXPECT_TRUE(GivenAnchors().empty());
  EXPECT_EQ(session.preview().Row(RowsUnder("w/main/button").front()).role, layout::Role::Right);
  EXPECT_TRUE(session.Kept().anchors.empty());
}

// The Anchor choice shows what is picked: a row's anchor, a node's, or
// nothing when the picked ones differ.
TEST_F(SessionTest, TheAnchorChoiceShowsThePickedAnchorOrNoneWhenTheyDiffer) {
  const std::size_t button = RowsUnder("w/main/button").front();
  const std::size_t panelx = RowsUnder("w/main/panelx").front();
  session.PickRows({button}, button);
  EXPECT_EQ(view.choices[Id::Anchor], ChoiceIndex(Id::Anchor, layout::Role::Right));
  session.PickRows({button, panelx}, button);
  EXPECT_EQ(view.choices[Id::Anchor], -1);
  session.PickNodes({NodeNamed("w/main/panelx")});
  EXPECT_EQ(view.choices[Id::Anchor], ChoiceIndex(Id::Anchor, layout::Role::Left));
  session.PickNodes({NodeNamed("w/main/panel")});
  EXPECT_EQ(view.choices[Id::Anchor], ChoiceIndex(Id::Anchor, layout::Role::Right));
  session.SetAnchor(layout::Role::Kept);
  EXPECT_EQ(view.choices[Id::Anchor], ChoiceIndex(Id::Anchor, layout::Role::Kept));
}

// The stretch and the game's folder are the command line's --stretch and
// --like: each adapts the files, is kept, and the folder says what it holds.
TEST_F(SessionTest, TheStretchAndTheGamesFolderAdaptAndAreKept) {
  session.Chosen(Id::Stretch, 1);
  EXPECT_TRUE(session.preview().settings().stretch);
  EXPECT_TRUE(session.Kept().stretch);

  const fs::path game = scratch.root() / "game";
  const fs::path stock_ui = game / "gamedata" / "configs" / "ui";
  fs::create_directories(stock_ui);
  layout::WriteAtomically(stock_ui / "main.xml", scratch.Read(scratch.ui() / "main.xml"));
  layout::WriteAtomically(stock_ui / "main_16.xml", scratch.Read(scratch.ui() / "main.xml"));
  session.Edited(Id::Stock, TextOf(game));
  session.Entered(Id::Stock);
  EXPECT_EQ(view.texts[Id::StockFound], "1 пара в gamedata/configs/ui");
  EXPECT_EQ(session.Kept().stock, TextOf(game));

  session.Edited(Id::Stock, TextOf(scratch.ui()));
  session.Entered(Id::Stock);
  EXPECT_EQ(view.texts[Id::StockFound], "нет пар ИМЯ.xml и ИМЯ_16.xml");
  EXPECT_NE(view.texts[Id::Status].find("учиться не на чем"), std::string::npos) << view.texts[Id::Status];

  RecordingView restarted_view;
  Session restarted{restarted_view};
  KeptSettings kept = session.Kept();
  kept.stock = TextOf(scratch.root() / "nowhere");
  restarted.Start(kept);
  restarted.Finish();
  EXPECT_EQ(restarted_view.texts[Id::Stock], kept.stock);
  EXPECT_EQ(restarted_view.texts[Id::StockFound], "папки нет");
  EXPECT_EQ(restarted_view.choices[Id::Stretch], 1);
  EXPECT_TRUE(restarted.preview().settings().stretch);
}

// After a write and after its undo the rows are what is on disk; another
// folder clears the summary of the last.
TEST_F(SessionTest, AWriteAndItsUndoShowWhatIsOnDisk) {
  const auto main_refused = [this] {
    for (std::size_t r = 0; r < session.preview().RowCount(); ++r) {
      const RowView row = session.preview().Row(r);
      if (row.file == "main.xml") return !row.attribute.has_value();
    }
    return false;
  };
  session.Chosen(Id::Target, ChoiceIndex(Id::Target, Target::InPlace));
  session.Clicked(Id::Write);
  session.Finish();
  EXPECT_TRUE(main_refused());
  EXPECT_EQ(view.texts[Id::Summary].rfind("Записано:", 0), 0u) << view.texts[Id::Summary];
  session.Clicked(Id::Undo);
  session.Finish();
  EXPECT_FALSE(main_refused());
  EXPECT_EQ(view.texts[Id::Summary].rfind("Запись отменена", 0), 0u) << view.texts[Id::Summary];
  session.Load(scratch.ui() / "sub");
  session.Finish();
  EXPECT_EQ(view.texts[Id::Summary], "");
}

// For Anomaly on a 21:9 screen the outputs are NAME_21.xml, made from the
// mod's NAME_16.xml by the anchors it shows (x and widths × 0.75, y and
// heights as they are); in place, NAME.xml is adapted by the rules.
TEST_F(SessionTest, AnUltrawideFileIsTheModsWideFileCarriedOn) {
  const fs::path mod = scratch.root() / "mod";
  fs::create_directories(mod);
  layout::WriteAtomically(mod / "dialog.xml",
                          "<w>\n<left x=\"20\" y=\"100\" width=\"200\" height=\"400\"/>\n"
                          "<box x=\"312\" y=\"200\" width=\"400\" height=\"300\"/>\n</w>\n");
  layout::WriteAtomically(mod / "dialog_16.xml",
                          "<w>\n<left x=\"16\" y=\"100\" width=\"160\" height=\"400\"/>\n"
                          "<box x=\"352\" y=\"210\" width=\"320\" height=\"300\"/>\n</w>\n");
  session.Chosen(Id::Engine, ChoiceIndex(Id::Engine, layout::Engine::Anomaly));
  session.Chosen(Id::ToScreens, ChoiceIndex(Id::ToScreens, NamedScreen{2560, 1080}));
  EXPECT_EQ(view.texts[Id::ToWidth] + "x" + view.texts[Id::ToHeight], "2560x1080");
  session.Load(mod);
  session.Finish();
  ASSERT_GT(session.preview().RowCount(), 0u);
  EXPECT_EQ(session.preview().Row(0).file, "dialog_16.xml");

  session.Clicked(Id::Write);
  session.Finish();
  ASSERT_TRUE(fs::exists(mod / "dialog_21.xml")) << view.texts[Id::Summary];
  EXPECT_EQ(scratch.Read(mod / "dialog_21.xml"),
            "<w>\n<left x=\"12\" y=\"100\" width=\"120\" height=\"400\"/>\n"
            "<box x=\"392\" y=\"210\" width=\"240\" height=\"300\"/>\n</w>\n");
  EXPECT_FALSE(fs::exists(mod / "dialog_16_21.xml"));
  // Pictured as the game shows it: NAME_16.xml on 16:9, NAME_21.xml on 21:9.
  Pictures pictures{session.preview(), nullptr};
  pictures.Show(session.preview().RefAt(0));
  const scene::Canvas before = pictures.scene().CanvasIn(scene::Version::Before);
  const scene::Canvas after = pictures.scene().CanvasIn(scene::Version::After);
  EXPECT_NEAR(before.width / before.height, 16.0 / 9.0, 1e-9);
  EXPECT_NEAR(after.width / after.height, 2560.0 / 1080.0, 1e-9);

  session.Chosen(Id::Target, ChoiceIndex(Id::Target, Target::InPlace));
  EXPECT_EQ(session.preview().Row(0).file, "dialog.xml");
  EXPECT_EQ(session.Kept().engine, layout::Engine::Anomaly);
}

TEST_F(SessionTest, AStoppedLoadKeepsWhatWasShown) {
  const std::size_t rows = session.preview().RowCount();
  const std::string first = session.preview().files().front().name;
  // The worker has loaded the first file of several when the stop comes.
  view.hold_first_wake = true;
  const int woken = view.woken;
  const std::size_t bar_shown = view.progress.size();
  session.Load(scratch.root());
  view.worker_waits.Take();
  EXPECT_TRUE(session.Busy());
  // Nothing greyed while the load may yet end within a moment.
  EXPECT_FALSE(view.enabled[Id::Cancel]);
  EXPECT_TRUE(view.enabled[Id::Write]);
  // The worker is held at its first word: the next is the session's own, the load has lasted.
  ASSERT_TRUE(view.AwaitWakes(woken + 2));
  session.RunPosted();
  EXPECT_TRUE(view.enabled[Id::Cancel]);
  EXPECT_FALSE(view.enabled[Id::Write]);
  EXPECT_FALSE(view.enabled[Id::ToWidth]);
  // The first file's report shown once, when the load had lasted.
  ASSERT_EQ(view.progress.size(), bar_shown + 1);
  EXPECT_EQ(view.progress.back().first, 1u);
  session.Clicked(Id::Cancel);
  view.go_on.Give();
  session.Finish();
  EXPECT_FALSE(session.Busy());
  EXPECT_EQ(session.preview().RowCount(), rows);
  EXPECT_EQ(session.preview().files().front().name, first);  // not "ui/…" of the stopped load
  EXPECT_EQ(session.Kept().folder, TextOf(scratch.ui()));
  EXPECT_EQ(view.texts[Id::Status], kLoadStopped);
  EXPECT_TRUE(view.enabled[Id::Write]);
}

// What the user does while a folder loads and the controls are not greyed
// yet: the texts and the choices are taken at once, what they change waits for
// the load's end and applies to the folder loaded, in the order done.
TEST_F(SessionTest, WhatIsDoneWhileAFolderLoadsAppliesToItsResult) {
  view.hold_first_wake = true;
  view.confirm = false;
  session.Load(scratch.ui() / "sub");
  view.worker_waits.Take();
  session.Edited(Id::ToWidth, "1920");
  session.Chosen(Id::Anchor, ChoiceIndex(Id::Anchor, layout::Role::Left));  // for a row of the folder shown
  session.Chosen(Id::Filter, ChoiceIndex(Id::Filter, Filter::Warnings));
  session.Clicked(Id::Write);
  EXPECT_EQ(session.Kept().to_width, "1920");
  EXPECT_EQ(session.preview().settings().to.width, 1280);
  EXPECT_EQ(session.preview().filter(), Filter::All);
  EXPECT_NE(session.preview().files().front().name, "list.xml");  // the folder loaded before
  EXPECT_TRUE(view.confirmations.empty());

  view.go_on.Give();
  session.Finish();
  EXPECT_FALSE(session.Busy());
  ASSERT_EQ(session.preview().files().size(), 1u);
  EXPECT_EQ(session.preview().files().front().name, "list.xml");
  EXPECT_EQ(session.preview().settings().to.width, 1920);
  EXPECT_EQ(session.preview().filter(), Filter::Warnings);
  EXPECT_TRUE(session.Kept().anchors.empty());  // the anchor's row is not shown any more
  ASSERT_EQ(view.confirmations.size(), 1u);
  EXPECT_NE(view.confirmations[0].find("list_16.xml"), std::string::npos) << view.confirmations[0];
  EXPECT_EQ(view.confirmations[0].find("main_16.xml"), std::string::npos) << view.confirmations[0];
}

TEST_F(SessionTest, AWriteCanBeUndoneAfterARestart) {
  const std::string before = scratch.Read(scratch.ui() / "main.xml");
  session.Chosen(Id::Target, ChoiceIndex(Id::Target, Target::InPlace));
  session.Clicked(Id::Write);
  EXPECT_TRUE(session.Busy());
  EXPECT_FALSE(view.enabled[Id::Cancel]);  // greyed only once the write has lasted
  session.Finish();
  EXPECT_EQ(view.confirmations.size(), 1u);
  ASSERT_NE(scratch.Read(scratch.ui() / "main.xml"), before);
  EXPECT_TRUE(view.enabled[Id::Undo]);
  // The write ended: nothing is noted for a later loading to clean up.
  EXPECT_FALSE(fs::exists(scratch.ui() / layout::kWriteNoteName));

  RecordingView restarted_view;
  Session restarted{restarted_view};
  restarted.Start(WidescreenOf(scratch.ui()));
  restarted.Finish();
  EXPECT_TRUE(restarted_view.enabled[Id::Undo]);
  restarted.Clicked(Id::Undo);
  EXPECT_EQ(scratch.Read(scratch.ui() / "main.xml"), before);
  EXPECT_FALSE(restarted_view.enabled[Id::Undo]);
}

TEST_F(SessionTest, NothingIsWrittenWithoutAYes) {
  view.confirm = false;
  const std::string before = scratch.Read(scratch.ui() / "main.xml");
  session.Chosen(Id::Target, ChoiceIndex(Id::Target, Target::InPlace));
  session.Clicked(Id::Write);
  session.Finish();
  EXPECT_EQ(scratch.Read(scratch.ui() / "main.xml"), before);
  EXPECT_EQ(view.confirmations.size(), 1u);
  EXPECT_FALSE(fs::exists(scratch.ui() / layout::kRecordName));
}

// Loaded again after a restart, a folder adapted in place shows its adapted
// files refused with the way back, and «Записать» writes nothing.
TEST_F(SessionTest, AFolderAdaptedInPlaceShowsItsFilesRefusedAndWritesNothing) {
  session.Chosen(Id::Target, static_cast<int>(Target::InPlace));
  session.Clicked(Id::Write);
  session.Finish();
  const std::string adapted = scratch.Read(scratch.ui() / "main.xml");

  RecordingView restarted_view;
  Session restarted{restarted_view};
  restarted.Start(WidescreenOf(scratch.ui()));
  restarted.Finish();
  std::vector<std::string> refused;
  for (std::size_t r = 0; r < restarted.preview().RowCount(); ++r) {
    const RowView row = restarted.preview().Row(r);
    if (row.note.find("записан этой программой") != std::string_view::npos)
      refused.push_back(std::string(row.file) + ": " + std::string(row.note));
  }
  ASSERT_EQ(refused.size(), 2u);
  for (std::size_t r = 0; r < restarted.preview().RowCount(); ++r) {
    if (restarted.preview().Row(r).file == "main.xml") {
      EXPECT_EQ(restarted.preview().Row(r).severity, Severity::Error);
    }
  }
  EXPECT_NE(refused[0].find("main.xml: Файл записан этой программой"), std::string::npos) << refused[0];
  EXPECT_NE(refused[0].find("main.bak в main.xml"), std::string::npos) << refused[0];
  restarted.Chosen(Id::Target, static_cast<int>(Target::InPlace));
  restarted.Clicked(Id::Write);
  restarted.Finish();
  EXPECT_TRUE(restarted_view.confirmations.empty());
  EXPECT_EQ(restarted_view.texts[Id::Summary].rfind("Не будут записаны:", 0), 0u) << restarted_view.texts[Id::Summary];
  EXPECT_EQ(scratch.Read(scratch.ui() / "main.xml"), adapted);
}

// Two writes in one second (beside, then in place): after a restart, each
// is undone by itself, the later first.
TEST_F(SessionTest, TwoWritesAreUndoneOneAtATime) {
  const std::string before = scratch.Read(scratch.ui() / "main.xml");
  session.Clicked(Id::Write);
  session.Finish();
  session.Chosen(Id::Target, static_cast<int>(Target::InPlace));
  session.Clicked(Id::Write);
  session.Finish();
  ASSERT_TRUE(fs::exists(scratch.ui() / "main_16.xml"));

  RecordingView restarted_view;
  Session restarted{restarted_view};
  restarted.Start(WidescreenOf(scratch.ui()));
  restarted.Finish();
  restarted.Clicked(Id::Undo);
  restarted.Finish();
  EXPECT_EQ(scratch.Read(scratch.ui() / "main.xml"), before);
  EXPECT_TRUE(fs::exists(scratch.ui() / "main_16.xml"));
  EXPECT_TRUE(restarted_view.enabled[Id::Undo]);
  restarted.Clicked(Id::Undo);
  restarted.Finish();
  EXPECT_FALSE(fs::exists(scratch.ui() / "main_16.xml"));
  EXPECT_FALSE(restarted_view.enabled[Id::Undo]);
}

TEST_F(SessionTest, TypedSettingsAdaptAgainAndAreKept) {
  session.Edited(Id::ToWidth, "1024");
  EXPECT_EQ(session.preview().counts().changes, 0u);
  session.Edited(Id::ToWidth, "abc");
  EXPECT_EQ(view.texts[Id::Status], kNewNotWhole);
  EXPECT_EQ(session.preview().counts().changes, 0u);
  EXPECT_EQ(session.Kept().to_width, "abc");
  session.Chosen(Id::Kind, ChoiceIndex(Id::Kind, layout::Kind::YofX));
  EXPECT_EQ(session.Kept().kind, layout::Kind::YofX);
}

// What a resolution typed in the window gives: a whole positive number a
// side, else the status says which resolution is wrong; a screen no display
// has is adapted, with a warning.
TEST_F(SessionTest, ATypedResolutionIsTwoPositiveWholeNumbers) {
  struct Case {
    Id field;
    const char* text;
    std::string_view status_starts;
  };
  const std::string counts = session.preview().StatusText();
  const Case cases[] = {
      {Id::ToWidth, "19x0", kNewNotWhole},
      {Id::ToHeight, "1080.5", kNewNotWhole},
      {Id::ToWidth, "0", kNewNotWhole},
      {Id::ToWidth, "", kNewNotWhole},
      {Id::FromHeight, "-768", kOriginalNotWhole},
      {Id::FromWidth, "abc", kOriginalNotWhole},
      {Id::ToWidth, " 1280 ", counts},
      {Id::ToWidth, "99999", "Новое разрешение 99999x768 не похоже на экран"},
      {Id::ToHeight, "1", "Новое разрешение 1280x1 не похоже на экран"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    session.Edited(c.field, c.text);
    const std::string& status = view.texts[Id::Status];
    if (c.status_starts == kNewNotWhole || c.status_starts == kOriginalNotWhole) {
      EXPECT_EQ(status, c.status_starts);
      EXPECT_EQ(session.preview().counts().changes, 0u);
    } else {
      EXPECT_NE(status.find(c.status_starts), std::string::npos) << status;
    }
    // Each case on the window's own resolutions again.
    session.Start(WidescreenOf(scratch.ui()));
    session.Finish();
  }
}

TEST_F(SessionTest, TheNameFilterNarrowsTheRowsToMatchingFiles) {
  session.Edited(Id::NameFilter, "SUB/");
  ASSERT_GT(session.preview().RowCount(), 0u);
  for (std::size_t r = 0; r < session.preview().RowCount(); ++r)
    EXPECT_TRUE(session.preview().Row(r).file.starts_with("sub/"));
}

TEST_F(SessionTest, AMissingSourceIsSaidInTheStatus) {
  session.Load(scratch.root() / "nowhere");
  session.Finish();
  EXPECT_TRUE(view.texts[Id::Status].starts_with("Нет такого файла или папки")) << view.texts[Id::Status];
  EXPECT_EQ(session.Kept().folder, TextOf(scratch.ui()));
}

// A mnemonic's letter as the keyboard sends it: Cyrillic А–Я as а–я.
std::string KeyOf(std::string_view letter) {
  std::string key(letter);
  if (key.size() == 2 && key[0] == '\xD0') {
    const auto c = static_cast<unsigned char>(key[1]);
    if (c >= 0x90 && c <= 0x9F) key[1] = static_cast<char>(c + 0x20);  // А–П → а–п
    if (c >= 0xA0 && c <= 0xAF) key = {'\xD1', static_cast<char>(c - 0x20)};  // Р–Я → р–я
  }
  return key;
}

TEST(WindowDescription, EveryLabelCaptionsAControlAndMnemonicsAreUnique) {
  EXPECT_EQ(KeyOf("Я"), "я");
  EXPECT_EQ(KeyOf("П"), "п");
  std::set<std::string> mnemonics;
  const std::span<const Control> controls = Controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const std::string_view text = controls[i].text;
    const std::size_t amp = text.find('&');
    const ControlKind kind = controls[i].kind;
    // Every button has an access key.
    if (kind == ControlKind::Button || kind == ControlKind::MenuButton || kind == ControlKind::Check) {
      EXPECT_NE(amp, std::string_view::npos) << text;
    }
    if (amp != std::string_view::npos && kind != ControlKind::Field) {
      // The letter after '&' in UTF-8: one or two bytes, Cyrillic is two.
      const std::size_t size = static_cast<unsigned char>(text[amp + 1]) < 0x80 ? 1 : 2;
      EXPECT_TRUE(mnemonics.insert(KeyOf(text.substr(amp + 1, size))).second) << text;
    }
    if (controls[i].kind == ControlKind::Label && controls[i].text != "×") {
      ASSERT_LT(i + 1, controls.size());
      EXPECT_NE(controls[i + 1].kind, ControlKind::Label) << text;
    }
  }
}

TEST(WindowDescription, WhatAnInterruptedWriteLeftIsListed) {
  EXPECT_EQ(InterruptedWriteText({}), "");
  const std::filesystem::path removed[] = {"ui/a.xml.tmp", "ui/b.xml.tmp"};
  EXPECT_EQ(InterruptedWriteText(removed),
            "Прошлая запись была прервана; удалены оставшиеся временные файлы (2): ui/a.xml.tmp, ui/b.xml.tmp");
}

TEST(WindowDescription, CaptionsWithoutTheirMnemonic) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"&Обзор…", "Обзор…"}, {"Из&менения:", "Изменения:"}, {"A && B", "A & B"}, {"plain", "plain"}, {"end&", "end&"}};
  for (const auto& [caption, shown] : cases) EXPECT_EQ(WithoutMnemonic(caption), shown) << caption;
}

}  // namespace
}  // namespace presenter
