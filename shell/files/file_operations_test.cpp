// File commands on real folders: copy, move, delete, rename and attributes with their
// questions, and the destination choice in the directory window.
#include "shell/files/file_operations.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/dos/test_folder.h"
#include "platform/pc/headless_console.h"
#include "shell/core/main_screen.h"
#include "shell/core/menu_lines.h"
#include "shell/core/menu_table.h"
#include "shell/core/message_box.h"
#include "shell/core/navigation.h"
#include "shell/files/file_manager.h"
#include "shell/files/test_file_operations_shell.h"

namespace files {
namespace {

using core::FileCommand;
using input::key::Enter;
using input::key::Esc;

using testing::FileOperationsTest;

// A pattern is matched to the source name position by position. A letter replaces the source's
// character there, * takes the rest of that part from there, and ~ uses up one source character
// and writes none: X*.* makes XOO.TXT of FOO.TXT, ~*.* makes OO.TXT. A directory in the pattern is
// carried over in front.
TEST(FileOperationTexts, TargetNamesAndTheSourceDirectory) {
  struct Case {
    std::string_view pattern, source, target;
  } cases[] = {
      {"C:\\DEST\\*.*", "README.TXT", "C:\\DEST\\README.TXT"},
      {"*.BAK", "README.TXT", "README.BAK"},
      {"X*.*", "FOO.TXT", "XOO.TXT"},
      {"~*.*", "FOO.TXT", "OO.TXT"},
  };
  for (const Case& c : cases) EXPECT_EQ(targetName(c.source, c.pattern), c.target) << c.pattern;

  // The result is where the name part of a typed target begins if its directory is the source
  // directory, and nullopt if it is another. A target with no directory means the source, so its
  // name begins at 0.
  EXPECT_EQ(nameOffsetInSource("*.BAK", "C:\\SRC"), 0u);
  EXPECT_EQ(nameOffsetInSource("c:\\src\\*.*", "C:\\SRC"), 7u);
  // The root already ends in its backslash, so the name starts at 3 and no second separator may be
  // expected.
  EXPECT_EQ(nameOffsetInSource("C:\\*.*", "C:\\"), 3u);
  // A drive with no backslash stands for the source directory when the drive is the same, in the
  // root as well as in SRC; only the two characters of C: are passed over.
  EXPECT_EQ(nameOffsetInSource("C:*.*", "C:\\"), 2u);
  EXPECT_EQ(nameOffsetInSource("c:*.BAK", "C:\\SRC"), 2u);
  EXPECT_EQ(nameOffsetInSource("D:*.*", "C:\\SRC"), std::nullopt);
  EXPECT_EQ(nameOffsetInSource("c:*.BAK", "C:\\SRC"), 2u);
  EXPECT_EQ(nameOffsetInSource("D:*.*", "C:\\SRC"), std::nullopt);
  // C:\SRC is a prefix of this target, but what follows it holds another directory level, so a
  // plain prefix match would be wrong here.
  EXPECT_EQ(nameOffsetInSource("C:\\SRC\\SUB\\*.*", "C:\\SRC"), std::nullopt);
  EXPECT_EQ(nameOffsetInSource("C:\\DEST\\*.*", "C:\\SRC"), std::nullopt);

  // The name is filled up to 12 characters, the longest 8.3 name, so A.TXT gets 7 blanks before
  // the message's own blank. LONGNAME.TXT fills the field exactly and gets none.
  EXPECT_EQ(withName(kDeleteFailed, "A.TXT"),
            "File A.TXT        Not Found or Access Denied (file may be Read-Only or in use by another program).");
  EXPECT_EQ(withName(kReplaceFile, "LONGNAME.TXT").substr(0, 30), "A copy/move of LONGNAME.TXT wi");
}

// Copy alone moves no file: it lends the tree window to the destination choice, and
// DestinationSelected then does the copying and puts the screen back. The test checks the borrowed
// state between the two commands and the restored state after them.
TEST_F(FileOperationsTest, CopyToAnotherDirectoryKeepsNamesAndAttributesRestoresTheTreeAndUntags) {
  // The bit is set before the list is read, so that the list knows B.TXT as read-only. A copy
  // leaves its source alone, so no question about the bit is expected, only the target prompt.
  ASSERT_EQ(dos::setAttributes("C:\\SRC\\B.TXT", dos::kReadOnly | dos::kArchive), dos::Error::None);
  manager.readFileList();
  tag("A.TXT");
  tag("B.TXT");
  // These values are taken before Copy, which changes the colour, the current window and the
  // tree's bar; they are what the end of the test compares with.
  const uint8_t entries = shell.colour(settings::ColourItem::Entries);
  const core::WindowRecord treeBefore = shell.window(core::kDirectoryTreeWindow);
  const uint8_t windowBefore = shell.settings.currentWindow();

  command(FileCommand::Copy);
  EXPECT_TRUE(shell.menu.singleWindowMode);
  EXPECT_EQ(shell.settings.currentMenu(), core::kCopyToMenu);
  EXPECT_EQ(shell.settings.currentWindow(), core::kDirectoryTreeWindow);
  EXPECT_EQ(shell.colour(settings::ColourItem::Entries), shell.colour(settings::ColourItem::CopyMoveWindow));
  moveTreeTo(2);  // DEST: entered, the file window stays on the source
  EXPECT_EQ(manager.list().taggedCount, 2);
  // A command runs its prompts before it returns, so each answer has to be in the key queue
  // beforehand.
  console.pushKey(Enter);  // the proposed C:\DEST\*.*
  command(FileCommand::DestinationSelected, 'S');
  expectAnswersUsed();

  EXPECT_EQ(folder.read("DEST/A.TXT"), "aaa");
  EXPECT_EQ(folder.read("DEST/B.TXT"), "bbbb");
  EXPECT_FALSE(folder.exists("DEST/C.DOC"));
  EXPECT_TRUE(attributes("C:\\DEST\\B.TXT") & dos::kReadOnly);
  EXPECT_TRUE(folder.exists("SRC/A.TXT"));
  // Another directory: no reread, the tags go.
  EXPECT_NE(shell.run.pendingAction, core::ActRefreshFiles);
  EXPECT_EQ(manager.list().taggedCount, 0);
  EXPECT_FALSE(shell.menu.singleWindowMode);
  EXPECT_EQ(shell.settings.currentPath(), "C:\\SRC");
  EXPECT_EQ(shell.settings.currentWindow(), windowBefore);
  EXPECT_EQ(shell.settings.currentMenu(), core::kMainMenu);
  EXPECT_EQ(shell.colour(settings::ColourItem::Entries), entries);
  // The tree counts from 1: the root, DEST, SRC. The bar went to 2 for the choice and must be back
  // on 3, in the same screen row.
  EXPECT_EQ(shell.window(core::kDirectoryTreeWindow).currentIndex, treeBefore.currentIndex);
  EXPECT_EQ(shell.window(core::kDirectoryTreeWindow).cursorRow, treeBefore.cursorRow);
}

// The bar starts on SRC (3) and Up takes it to DEST (2), but entering the directory is put off
// while more keys wait. The command has to settle that owed move first; otherwise the proposed
// target would still be C:\SRC and the file would be skipped as its own copy.
TEST_F(FileOperationsTest, BarMovedByTypedAheadKeysChoosesTheDestination) {
  selectFile("C.DOC");
  command(FileCommand::Copy);
  console.typingGapMs = 0;  // Up and S wait together: the move is still owed when S arrives
  console.pushKey(input::key::Up);
  console.pushKey('s');
  // The loop handles Up itself and hands back the key it has no use for, so the test issues the
  // destination command in its place.
  const input::KeyEvent k = core::navigationLoop(shell);
  ASSERT_EQ(k.code, 's');
  EXPECT_EQ(shell.window(core::kDirectoryTreeWindow).currentIndex, 2);
  console.typingGapMs = 20;
  console.pushKey(Enter);
  command(FileCommand::DestinationSelected, 'S');
  expectAnswersUsed();
  EXPECT_EQ(folder.read("DEST/C.DOC"), "c");
  EXPECT_EQ(shell.window(core::kDirectoryTreeWindow).currentIndex, 3);
}

TEST_F(FileOperationsTest, CopyIntoTheSourceDirectory) {
  // The proposed target there names every file itself: skipped without a word.
  selectFile("A.TXT");
  command(FileCommand::Copy);
  // The bar was not moved, so the proposal is C:\SRC\*.*. This one Enter is for the target prompt;
  // a message about the skipped file would need a key of its own.
  console.pushKey(Enter);
  command(FileCommand::DestinationSelected, 'S');
  expectAnswersUsed();
  EXPECT_NE(shell.run.pendingAction, core::ActRefreshFiles);

  // *.BAK makes a copy beside it, and the list is read again.
  command(FileCommand::Copy);
  typeTarget("*.BAK");
  command(FileCommand::DestinationSelected, 'S');
  expectAnswersUsed();
  // The new name does not come from the source, so the host file gets it in lower case.
  EXPECT_EQ(folder.read("SRC/a.bak"), "aaa");
  // The check before this copy showed that no reread was pending, so this one comes from the copy
  // into the listed directory.
  EXPECT_EQ(shell.run.pendingAction, core::ActRefreshFiles);
}

TEST_F(FileOperationsTest, ReplaceQuestionShiftAnswers) {
  struct Case {
    uint16_t key;
    uint8_t shift;
    std::string a, b;  // DEST's files afterwards
  } cases[] = {
      {Enter, input::kLeftShift, "aaa", "bbbb"},  // replace all without asking again
      {Esc, input::kLeftShift, "old", "old"},     // skip and stop
      {Esc, 0, "old", "bbbb"},                    // skip this one only (B asked too)
  };
  // Each round writes both old files again, because the round before may have replaced them, and
  // tags again, because a finished copy drops the tags.
  for (const Case& c : cases) {
    folder.file("DEST/A.TXT", "old");
    folder.file("DEST/B.TXT", "old");
    manager.readFileList();
    tag("A.TXT");
    tag("B.TXT");
    command(FileCommand::Copy);
    moveTreeTo(2);
    console.pushKey(Enter);
    console.pushKey(c.key, c.shift);
    // Plain Esc settles A.TXT only, so B.TXT asks its own question and needs an Enter. After a
    // shifted answer no second question comes, and an extra key would be left over.
    if (c.key == Esc && !c.shift) console.pushKey(Enter);
    command(FileCommand::DestinationSelected, 'S');
    expectAnswersUsed();
    EXPECT_EQ(folder.read("DEST/A.TXT"), c.a) << c.key << " " << int(c.shift);
    EXPECT_EQ(folder.read("DEST/B.TXT"), c.b) << c.key << " " << int(c.shift);
  }
}

TEST_F(FileOperationsTest, MoveOfAReadOnlyFileAsksThenMovesItWithItsAttribute) {
  // Unlike a copy, a move has to remove its source, which is why the read-only bit brings a second
  // question after the target prompt.
  ASSERT_EQ(dos::setAttributes("C:\\SRC\\A.TXT", dos::kReadOnly), dos::Error::None);
  manager.readFileList();
  selectFile("A.TXT");
  command(FileCommand::Move);
  EXPECT_EQ(shell.menu.texts[core::kCopyToMenu].substr(0, 8), "Move to:");
  moveTreeTo(2);
  console.pushKey(Enter);  // target
  console.pushKey(Enter);  // continue with the read-only file
  command(FileCommand::DestinationSelected, 'S');
  expectAnswersUsed();
  EXPECT_FALSE(folder.exists("SRC/A.TXT"));
  EXPECT_EQ(folder.read("DEST/A.TXT"), "aaa");
  EXPECT_TRUE(attributes("C:\\DEST\\A.TXT") & dos::kReadOnly);
  EXPECT_EQ(shell.run.pendingAction, core::ActRefreshFiles);

  // The menu text is shared by both commands and still reads "Move to:" from before, so Copy must
  // write its own each time. The choice is then ended, as it would otherwise stay open.
  command(FileCommand::Copy);
  EXPECT_EQ(shell.menu.texts[core::kCopyToMenu].substr(0, 8), "Copy to:");
  command(FileCommand::EndDestinationChoice, Esc);
}

TEST_F(FileOperationsTest, FailedCopyIsReportedAndTheSourceOfAMoveStays) {
  folder.dir("DEST/A.TXT");  // a directory where the target would go
  manager.readFileList();
  selectFile("A.TXT");
  command(FileCommand::Move);
  moveTreeTo(2);
  console.pushKey(Enter);
  console.pushKey(Enter);  // only Esc answers the error
  console.pushKey(Esc);
  command(FileCommand::DestinationSelected, 'S');
  expectAnswersUsed();
  // The source may go only once its copy has been made; removing it after this failure would lose
  // the only content.
  EXPECT_EQ(folder.read("SRC/A.TXT"), "aaa");
  EXPECT_NE(shell.run.pendingAction, core::ActRefreshFiles);
}

// There are two ways out: Esc during the choice itself, and Esc at the target prompt after a
// directory was chosen. Both must undo what was done to the tree meanwhile, not just the bar's
// position.
TEST_F(FileOperationsTest, EscapeLeavesEverythingAsItWas) {
  tag("C.DOC");
  // A copy of the nodes, not a reference: collapsing the root below changes the tree's own list.
  const std::vector<TreeNode> nodes = manager.tree().nodes();
  const core::WindowRecord treeBefore = shell.window(core::kDirectoryTreeWindow);
  for (FileCommand end : {FileCommand::EndDestinationChoice, FileCommand::DestinationSelected}) {
    // Tagged anew in each round, since leaving the choice drops the tags even though nothing was
    // copied.
    tag("C.DOC");
    command(FileCommand::Copy);
    moveTreeTo(1);
    shell.window(core::kDirectoryTreeWindow).onCommand(core::WindowCommand::Enter, 0);  // collapse the root
    // Without a real collapse the later count check would pass with nothing restored.
    ASSERT_NE(manager.tree().count(), nodes.size());
    if (end == FileCommand::DestinationSelected) console.pushKey(Esc);  // at the target prompt
    command(end, end == FileCommand::EndDestinationChoice ? Esc : 'S');
    expectAnswersUsed();
    EXPECT_EQ(manager.tree().count(), nodes.size());
    EXPECT_EQ(shell.window(core::kDirectoryTreeWindow).currentIndex, treeBefore.currentIndex);
    EXPECT_EQ(shell.window(core::kDirectoryTreeWindow).itemCount, treeBefore.itemCount);
    EXPECT_EQ(shell.settings.currentPath(), "C:\\SRC");
    EXPECT_EQ(manager.list().taggedCount, 0);
    // The bar stood on the root, so a copy made in spite of Esc would show up here.
    EXPECT_FALSE(folder.exists("C.DOC"));
    EXPECT_FALSE(shell.menu.singleWindowMode);
  }
}

TEST_F(FileOperationsTest, CopyIntoAFolderWithCharactersBeyondAscii) {
  // The literal is split because c is a hex digit: joined, the escape before it would read on into
  // "code" and give a different character.
  folder.dir("\xC3\x9Cn\xC3\xAF" "code dir");
  std::string shown;  // the folder's name as the listing shows it
  dos::FindData fd;
  // The short name is made up by the DOS layer, so the test does not assume one. It maps each
  // listed name back to its host path and keeps the one that ends in the folder's ASCII part.
  for (dos::Error e = dos::findFirst("C:\\*.*", dos::kDirectory, fd); e == dos::Error::None; e = dos::findNext(fd)) {
    std::string host;
    if (dos::hostPath("C:\\" + fd.name, host) == dos::Error::None && host.ends_with("code dir")) shown = fd.name;
  }
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(core::isValidName(shown)) << shown;
  shell.settings.setTargetDirectory("C:\\" + shown);
  selectFile("B.TXT");
  command(FileCommand::Copy);
  console.pushKey(Enter);  // the proposed target in that folder
  command(FileCommand::DestinationTarget, 'T');
  expectAnswersUsed();
  EXPECT_EQ(folder.read("\xC3\x9Cn\xC3\xAF" "code dir/B.TXT"), "bbbb");
}

TEST_F(FileOperationsTest, TargetVariableAndRootDestinations) {
  shell.settings.setTargetDirectory("C:\\DEST");
  selectFile("B.TXT");
  command(FileCommand::Copy);
  // A bar move still owed does not override %t.
  shell.window(core::kDirectoryTreeWindow).currentIndex = 1;
  shell.menu.moveOwed[core::kDirectoryTreeWindow - 1] = true;
  console.pushKey(Enter);
  command(FileCommand::DestinationTarget, 'T');
  EXPECT_EQ(folder.read("DEST/B.TXT"), "bbbb");
  EXPECT_FALSE(folder.exists("B.TXT"));

  // The prompt is replaced so that no key is needed for the drive. A lower-case letter must do as
  // well, and the copy goes to the root of that drive.
  manager.operations().drivePrompt = [] { return uint16_t('c'); };
  command(FileCommand::Copy);
  console.pushKey(Enter);
  command(FileCommand::DestinationRoot, 'R');
  expectAnswersUsed();
  EXPECT_EQ(folder.read("B.TXT"), "bbbb");

  // A key that is no letter keeps the choice running.
  manager.operations().drivePrompt = [] { return uint16_t('1'); };
  command(FileCommand::Copy);
  console.pushKey(Enter);  // "Drive not found!"
  command(FileCommand::DestinationRoot, 'R');
  EXPECT_TRUE(manager.operations().choosingDestination());
  command(FileCommand::EndDestinationChoice, Esc);
  expectAnswersUsed();
}

TEST_F(FileOperationsTest, BookmarkDestination) {
  // Slots count from 0 and keys from 1: slot 0 is chosen with '1', so '2' asks for slot 1, which
  // is unset.
  shell.settings.setBookmark(0, "C:\\DEST");
  selectFile("C.DOC");
  command(FileCommand::Copy);
  console.pushKey('2');    // an unset slot: its message, and the choice goes on
  console.pushKey(Enter);
  command(FileCommand::DestinationBookmark, 'B');
  EXPECT_TRUE(manager.operations().choosingDestination());
  // No new Copy is issued: the choice left open by the unset slot takes the second bookmark
  // command.
  console.pushKey('1');
  console.pushKey(Enter);  // the target prompt
  command(FileCommand::DestinationBookmark, 'B');
  expectAnswersUsed();
  EXPECT_FALSE(manager.operations().choosingDestination());
  EXPECT_EQ(folder.read("DEST/C.DOC"), "c");
}

// The choice made for a tree copy uses the same window and the same end commands, but hands the
// directory to a callback instead of copying files. The callback runs on both ways out, with
// nullopt for Esc, so its caller learns that the choice is over.
TEST_F(FileOperationsTest, TreeCopyGetsTheChosenDestination) {
  std::vector<std::optional<std::string>> handed;
  for (FileCommand end : {FileCommand::DestinationSelected, FileCommand::EndDestinationChoice}) {
    // The lambda refers to the local list, which works because each choice is ended within its own
    // round.
    manager.operations().startTreeCopyChoice([&](std::optional<std::string> d) { handed.push_back(d); });
    moveTreeTo(2);
    command(end, end == FileCommand::DestinationSelected ? 'S' : Esc);
    EXPECT_FALSE(shell.menu.singleWindowMode);
    EXPECT_EQ(shell.settings.currentPath(), "C:\\SRC");
    EXPECT_EQ(shell.window(core::kDirectoryTreeWindow).currentIndex, 3);
  }
  expectAnswersUsed();  // no target prompt
  ASSERT_EQ(handed.size(), 2u);
  // The bare directory, with no *.* added as in the target prompt for files.
  EXPECT_EQ(handed[0], "C:\\DEST");
  EXPECT_EQ(handed[1], std::nullopt);
}

TEST_F(FileOperationsTest, RenameWithAPatternGoesOnAfterAClash) {
  folder.file("SRC/B.OLD", "x");
  manager.readFileList();
  tag("A.TXT");
  tag("B.TXT");
  tag("C.DOC");
  // The pattern is typed once and applied to each tagged file in turn. B.TXT would become B.OLD,
  // which exists; after the message C.DOC must still be renamed and B.TXT keep its name.
  typeTarget("*.OLD");
  console.pushKey(Enter);  // the clash on B: continue
  command(FileCommand::Rename);
  expectAnswersUsed();
  EXPECT_EQ(folder.read("SRC/a.old"), "aaa");
  EXPECT_EQ(folder.read("SRC/B.TXT"), "bbbb");
  EXPECT_EQ(folder.read("SRC/c.old"), "c");
  EXPECT_EQ(shell.run.pendingAction, core::ActRefreshFiles);
}

TEST_F(FileOperationsTest, DeleteOfTaggedFilesAfterShiftEnter) {
  ASSERT_EQ(dos::setAttributes("C:\\SRC\\B.TXT", dos::kReadOnly), dos::Error::None);
  manager.readFileList();
  tag("A.TXT");
  tag("B.TXT");
  tag("C.DOC");
  console.pushKey(Enter, input::kLeftShift);  // the confirmation
  // Shift+Enter at the confirmation does not cover protected files: B.TXT still asks before it
  // goes.
  console.pushKey(Enter);                     // B is read-only: continue
  // The cancelled state is left over from before, and Delete must not take it for a cancel of its
  // own and stop early.
  shell.run.criticalErrorState = core::CriticalErrorState::DiskErrorCancelled;  // a Cancel of an earlier command
  command(FileCommand::Delete);
  expectAnswersUsed();
  EXPECT_FALSE(folder.exists("SRC/A.TXT"));
  EXPECT_FALSE(folder.exists("SRC/B.TXT"));
  EXPECT_FALSE(folder.exists("SRC/C.DOC"));
  EXPECT_EQ(shell.run.pendingAction, core::ActRefreshFiles);

  // Esc on the confirmation deletes nothing.
  folder.file("SRC/D.TXT", "d");
  manager.readFileList();
  selectFile("D.TXT");
  console.pushKey(Esc);
  command(FileCommand::Delete);
  EXPECT_TRUE(folder.exists("SRC/D.TXT"));
}

// Deleted files wait in the trash with their content and attributes; a read-only one loses
// only the bit the delete asked about. The source of a move is gone for good.
TEST_F(FileOperationsTest, DeleteKeepsFilesInTheTrashAndAMoveDoesNot) {
  dos::TrashOn trash;
  ASSERT_EQ(dos::setAttributes("C:\\SRC\\B.TXT", dos::kReadOnly | dos::kHidden | dos::kArchive), dos::Error::None);
  manager.readFileList();
  tag("A.TXT");
  tag("B.TXT");
  console.pushKey(Enter, input::kLeftShift);  // the confirmation
  console.pushKey(Enter);                     // B is protected: continue
  command(FileCommand::Delete);
  expectAnswersUsed();
  EXPECT_FALSE(folder.exists("SRC/A.TXT"));
  EXPECT_FALSE(folder.exists("SRC/B.TXT"));
  EXPECT_EQ(shell.run.pendingAction, core::ActRefreshFiles);
  std::vector<dos::TrashedFile> kept;
  ASSERT_EQ(dos::listTrash("C:\\SRC\\*.*", kept), dos::Error::None);
  ASSERT_EQ(kept.size(), 2u);
  // Sorted by name so that the checks by index do not depend on the order in which the trash is
  // listed.
  std::sort(kept.begin(), kept.end(), [](auto& x, auto& y) { return x.name < y.name; });
  EXPECT_EQ(kept[0].name, "A.TXT");
  EXPECT_EQ(kept[1].name, "B.TXT");
  EXPECT_EQ(kept[1].attr, dos::kHidden | dos::kArchive);
  std::ifstream b(folder.trash("files/B.TXT"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(b), {}), "bbbb");

  manager.readFileList();
  selectFile("C.DOC");
  command(FileCommand::Move);
  moveTreeTo(2);
  console.pushKey(Enter);  // target
  command(FileCommand::DestinationSelected, 'S');
  expectAnswersUsed();
  EXPECT_EQ(folder.read("DEST/C.DOC"), "c");
  // The count must stay at 2: a trashed C.DOC would make it 3, and a listing that added to the
  // vector instead of replacing its content would give more still.
  ASSERT_EQ(dos::listTrash("C:\\SRC\\*.*", kept), dos::Error::None);
  EXPECT_EQ(kept.size(), 2u);
}

// The four names differ only after their first eight characters, so their short names are told
// apart by little more than what follows the ~. A mix-up between short and host names would delete
// a neighbour.
TEST_F(FileOperationsTest, DeleteOfTaggedShortNamesDeletesExactlyTheTaggedFiles) {
  const std::vector<std::string> names = {"longfilename_alpha.txt", "longfilename_beta.txt", "longfilename_delta.txt",
                                          "longfilename_gamma.txt"};
  for (const std::string& n : names) folder.file("SRC/" + n, n);
  manager.readFileList();
  std::vector<std::string> tagged;  // host names of the first two long names listed
  for (size_t i = 0; i < manager.list().count() && tagged.size() < 2; ++i) {
    const std::string shown = manager.list().entries[i].fileName();
    // Names without ~ are the fixture's plain 8.3 files; only the shortened ones matter here.
    if (shown.find('~') == std::string::npos) continue;
    std::string host;
    ASSERT_EQ(dos::hostPath("C:\\SRC\\" + shown, host), dos::Error::None) << shown;
    // The host name is noted at the time of tagging, because after the delete the short name can
    // no longer be looked up.
    tagged.push_back(host.substr(host.rfind('/') + 1));
    tag(shown);
  }
  ASSERT_EQ(tagged.size(), 2u);
  console.pushKey(Enter);  // the confirmation
  command(FileCommand::Delete);
  expectAnswersUsed();
  // Checked both ways: a tagged file must be gone, and an untagged one must still be there.
  for (const std::string& n : names)
    EXPECT_EQ(folder.exists("SRC/" + n), std::find(tagged.begin(), tagged.end(), n) == tagged.end()) << n;
  EXPECT_TRUE(folder.exists("SRC/A.TXT"));
}

TEST_F(FileOperationsTest, AttributeChangesShowAtOnce) {
  shell.window(core::kFilesWindow).onCommand(core::WindowCommand::ToggleTime, 0);
  tag("A.TXT");
  tag("B.TXT");
  command(FileCommand::Attribute, 'R');
  EXPECT_TRUE(attributes("C:\\SRC\\A.TXT") & dos::kReadOnly);
  EXPECT_TRUE(attributes("C:\\SRC\\B.TXT") & dos::kReadOnly);
  const core::WindowRecord& w = shell.window(core::kFilesWindow);
  // Nothing is reread between the command and this look at the top two rows, so the command itself
  // must have redrawn them. "ar--" is archive and read-only together.
  const std::string screen = shell.video().readText(w.top, 49, 29) + shell.video().readText(w.top + 1, 49, 29);
  EXPECT_NE(screen.find("ar--"), std::string::npos) << screen;

  // With Shift the same letter clears the bit instead of setting it. The files are not tagged
  // again: an attribute command leaves the tags in place, unlike a copy, so B.TXT is changed here
  // too.
  command(FileCommand::Attribute, 'R', input::kRightShift);
  EXPECT_FALSE(attributes("C:\\SRC\\A.TXT") & dos::kReadOnly);
  EXPECT_FALSE(attributes("C:\\SRC\\B.TXT") & dos::kReadOnly);
  EXPECT_FALSE(attributes("C:\\SRC\\C.DOC") & dos::kReadOnly);
  command(FileCommand::Attribute, 'A', input::kRightShift);
  EXPECT_FALSE(attributes("C:\\SRC\\A.TXT") & dos::kArchive);
  // C.DOC was never tagged, so it keeps the archive bit that A.TXT has just lost.
  EXPECT_TRUE(attributes("C:\\SRC\\C.DOC") & dos::kArchive);
}

}  // namespace
}  // namespace files
