// The menu table: the fourteen menus' texts, keys, help sections and safety masks.
#include "shell/core/menu_table.h"

#include <algorithm>

#include "platform/text/letter_case.h"

namespace core {

// Supplies the menus' data and two lookups over it. Keys, help sections and safety marks are tied
// by position alone: in menu 0 the key E is at 3, so its section is the four characters from 12,
// "3.3 ", and its mark is the dot at 3. A key put in or moved in one string needs the same change
// in the others. The freeze and toggle labels here are only starting text, rewritten in the
// shell's copies, and menu 7's text is empty because the settings hold it.
const std::array<MenuDef, 14> kMenus{{
    // 0: main command menu
    {"Commands: ~copy ~move *~edit *~view ~del ~ren ~ord ~attr to~ggtime ~bookmark/~jump/s~wap ~kal!%^1,^2,~t ^+:exp ^\x1A" ":stack ~z:todo ~y:edtool upr^-lwr ^? e~xit More: ~sys ~page too~l d~ir ~file",
     "CM*E*VDROAGBJWK12TZY-XSPLIF\t?\\/>< ,.!@+",
     "3.1 3.2 & Sy3.3 & Sy3.4 3.5 3.6 3.7 3.8 3.9 3.103.113.123.133.143.143.143.173.183.193.203.213.213.213.213.21",
     "ddd.d.dd.d........dd.......d...........", false},
    // 1: System Commands
    {"System Commands: *~dOS ~kal ~jobs ~safety:off d~isplay ~blanker ~rows ~mouse:off ~f-keys!~pagescrollsize keyc~learing:on  ZEPHke~yrate:on  ~about unfree~ze ~? ^<^e^s^c^>",
     "*DKJSIBRMPLYFAZ?\x1B" "\\/>< ,.+\t",
     "& Sy4.1 3.134.3 4.4 4.5 4.6 4.7 4.8 4.9 4.104.114.124.13",
     "dd.d.ddd..dd.............d", true},
    // 2: Page Commands
    {"Page Commands: ~new ~delete unfree~ze ^? ^<^e^s^c^>!Tool Reference Commands: ~move ~append ~remove ~editname edithot~key ~sortbyname",
     "NDMAREKSZ?\x1B" "\\/>< ,.+\t",
     "5.1 5.2 5.3 5.4 5.5 5.6 5.7 5.8 ",
     "dddddddd...........d", true},
    // 3: Tool Commands and Variable Commands
    {"Tool Commands: ~list ~new ~y:edtool ~import ~run ~debug:off *view~batch!& Variable Commands: edit_%^1,%^2 s~wap1&2 ~clearALL (%1,%2,%o, %t) unfree~ze ^? ^<^e^s^c^>",
     "LNYIRD*B12WCZ?\x1B" "\\/>< ,.+\t",
     "6.1 6.2 3.176.4 6.5 6.6 & Sy6.7 6.8 6.8 6.9 6.10",
     "dddd..d................d", true},
    // 4: Directory Commands
    {"Directory Commands: ~new ~empty remove~files ~kill ~rename %~t ~b/~j/~w unfree~ze ^? ^<^e^s^c^>!Copy %d - ^1:full_tree ^2:full_tree+files ^3:visible_tree ^4:visible_tree+files",
     "NEFKRT1234BJWZ?\x1B" "\\/>< ,.+\t",
     "7.1 7.2 7.3 7.4 7.5 7.6 7.7 7.7 7.7 7.7 7.6 7.6 7.6 ",
     "ddddd.dddd..............d", true},
    // 5: More File Commands
    {"More File Commands: *~print *~undel *~find ^<^s^p^c^>:tag\\untag ^<^s^h^-^s^p^c^>:tag\\untagALL!^,:toggtags ^.:tagontype ~mask ^<:clearmask ^>:maskontype ~associate unfree~ze ^? ^<^e^s^c^>",
     "*P*U*FMA,.<> \\/Z?+\x1B\t",
     "& Sy8.1 & Sy8.2 & Sy8.3 8.7 8.10",
     "d.ddd..d........d..d", true},
    // 6: Copy to
    {"Copy to: ^selected_directory  %^t  ^bookmark  ^root_directory_of... ^<^e^s^c^>!Move around directory tree to select destination (if not using %t or bookmark)",
     "STBR?\\/",
     "",
     ".......", false},
    // 7: function keys (text from the settings)
    {"",
     "*1*2*3*4*5*6*7*8Z?\x1B" "\\/>< ,.+\t",
     "",
     "d.d.d.d.d.d.d.d.............", true},
    // 8: tool editor commands
    {"Commands: ^add ^del ^copy ^paste ^move ^edit line^type ^z:pause ^when run:^1x/allta^gged!safet^y memory:^in/^out/^refresh too^ls ^formatinfo ^? ^save sa^ve_as save^2file ^quit",
     "ADCPMTZW1GYIORLF?SV2Q",
     "4.1 4.2 4.3 4.4 4.5 4.7 4.8 4.9 4.104.104.114.124.124.124.134.144.154.164.174.184.19",
     ".....................", false},
    // 9: Order by
    {"Order by: ^name ^type size_^smallest size_^biggest date_^earliest date_^latest ^<^e^s^c^>",
     "NTSEBL\x1B",
     "",
     ".......", false},
    // 10: Attribute
    {"Attribute: ^archive ^read-only ^hidden ^system ^<^e^s^c^>!If <shift> key used with hotkey, attribute will be turned off instead of on.",
     "ARHS\x1B",
     "",
     ".....", false},
    // 11: tool input choice
    {"Enter desired input for tool: ^manual_input  variables: %^i %^1 %^2 %^o  ^none ^<^e^s^c^>",
     "MI12ON\x1B",
     "",
     ".......", false},
    // 12: bookmark choice
    {"Bookmark #: ^1.                     ^2.                     ^3.                       ^<^e^s^c^>    ^4.                     ^5.                     ^6.                    ",
     "123456\x1B",
     "",
     ".......", false},
    // 13: about
    {" VORTALIX v3.0  ^<^e^s^c^>",
     "\x1B",
     "",
     ".", false},
}};

// Takes a position, not a key, because "*" can stand several times in one key list with its own
// mark each time. In menu 0 the "*" at 4 is denied while the V at 5 is allowed.
bool safetyAllows(size_t menu, size_t position) {
  // The masks of these menus hold only dots, and no mask has a 'd' past position 31, so this early
  // answer agrees with the table.
  if (menu == kCopyToMenu || menu >= kToolEditorMenu || position > 31) return true;
  const std::string_view mask = kMenus[menu].safety;
  // Positions past the end of the mask are allowed, so a key is denied only by an explicit 'd'.
  return position >= mask.size() || mask[position] != 'd';
}

// Finds the first "free~ze" in either case and steps back two characters. In "unfree~ze" the match
// is at 2 and the result 0. The result is the same once "un" has been blanked, so callers can
// rewrite the label again and again.
size_t freezeLabelAt(std::string_view text) {
  // The hotkey letter follows the hotkey mode: "free~ze" or "free~Ze".
  constexpr std::string_view kLabel = "free~ze";
  const auto it = std::search(text.begin(), text.end(), kLabel.begin(), kLabel.end(),
                              [](char a, char b) { return text::upper(a) == text::upper(b); });
  const size_t at = it == text.end() ? std::string_view::npos : size_t(it - text.begin());
  // A match at 0 or 1 has no room for two characters in front and counts as not found; without
  // this test at - 2 would wrap round to a huge position.
  return at == std::string_view::npos || at < 2 ? std::string_view::npos : at - 2;
}

}  // namespace core
