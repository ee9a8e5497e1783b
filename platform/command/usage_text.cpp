// The usage texts of the internal commands and the DOS programs.
#include "platform/command/usage_text.h"

#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"

namespace command {

namespace {

struct Usage {
  std::string_view name;
  std::string_view text;
};

// Texts that two names of one command share.
constexpr std::string_view kChdirText =
    "Displays the name of or changes the current directory.\n"
    "\n"
    "CHDIR [drive:][path]\n"
    "CHDIR[..]\n"
    "CD [drive:][path]\n"
    "CD[..]\n"
    "\n"
    "  ..   Specifies that you want to change to the parent directory.\n"
    "\n"
    "Type CD drive: to display the current directory in the specified drive.\n"
    "Type CD without parameters to display the current drive and directory.\n";
constexpr std::string_view kEraseText =
    "Deletes one or more files.\n"
    "\n"
    "DEL [drive:][path]filename [/P]\n"
    "ERASE [drive:][path]filename [/P]\n"
    "\n"
    "  [drive:][path]filename  Specifies the file(s) to delete.  Specify multiple\n"
    "                          files by using wildcards.\n"
    "  /P                      Prompts for confirmation before deleting each file.\n";
constexpr std::string_view kLoadhighText =
    "Loads a program into the upper memory area.\n"
    "\n"
    "LOADHIGH [drive:][path]filename [parameters]\n"
    "LOADHIGH [/L:region1[,minsize1][;region2[,minsize2]...] [/S]]\n"
    "         [drive:][path]filename [parameters]\n"
    "\n"
    "/L:region1[,minsize1][;region2[,minsize2]]...\n"
    "            Specifies the region(s) of memory into which to load\n"
    "            the program.\n"
    "/S          Shrinks a UMB to its minimum size while the program\n"
    "            is loading.\n"
    "parameters  Specifies any command-line information required by\n"
    "            the program.\n"
    "\n"
    "There is no upper memory here: the program simply runs.\n";
constexpr std::string_view kMkdirText =
    "Creates a directory.\n"
    "\n"
    "MKDIR [drive:]path\n"
    "MD [drive:]path\n";
constexpr std::string_view kRmdirText =
    "Removes (deletes) a directory.\n"
    "\n"
    "RMDIR [drive:]path\n"
    "RD [drive:]path\n";
constexpr std::string_view kRenameText =
    "Renames a file or files.\n"
    "\n"
    "RENAME [drive:][path]filename1 filename2\n"
    "REN [drive:][path]filename1 filename2\n"
    "\n"
    "Note that you cannot specify a new drive or path for your destination file.\n";

constexpr Usage kUsages[] = {
    {"ATTRIB",
     "Displays or changes file attributes.\n"
     "\n"
     "ATTRIB [+R | -R] [+A | -A] [+S | -S] [+H | -H] [[drive:][path]filename] [/S]\n"
     "\n"
     "  +   Sets an attribute.\n"
     "  -   Clears an attribute.\n"
     "  R   Read-only file attribute.\n"
     "  A   Archive file attribute.\n"
     "  S   System file attribute.\n"
     "  H   Hidden file attribute.\n"
     "  /S  Processes files in all directories in the specified path.\n"},
    {"BREAK",
     "Sets or clears extended CTRL+C checking.\n"
     "\n"
     "BREAK [ON | OFF]\n"
     "\n"
     "Type BREAK without a parameter to display the current BREAK setting.\n"},
    {"CALL",
     "Calls one batch program from another.\n"
     "\n"
     "CALL [drive:][path]filename [batch-parameters]\n"
     "\n"
     "  batch-parameters   Specifies any command-line information required by the\n"
     "                     batch program.\n"},
    {"CD", kChdirText},
    {"CHCP",
     "Displays or sets the active code page number.\n"
     "\n"
     "CHCP [nnn]\n"
     "\n"
     "  nnn   Specifies a code page number.\n"
     "\n"
     "Type CHCP without a parameter to display the active code page number.\n"
     "Code page 437 is the only one here.\n"},
    {"CHDIR", kChdirText},
    {"CHKDSK",
     "Checks a disk and displays a status report.\n"
     "\n"
     "CHKDSK [drive:][[path]filename] [/F] [/V]\n"
     "\n"
     "Drives here are folders of this computer: CHKDSK changes nothing.\n"},
    {"CHOICE",
     "Waits for the user to choose one of a set of choices.\n"
     "\n"
     "CHOICE [/C[:]choices] [/N] [/S] [/T[:]c,nn] [text]\n"
     "\n"
     "/C[:]choices Specifies allowable keys. Default is YN\n"
     "/N           Do not display choices and ? at end of prompt string.\n"
     "/S           Treat choice keys as case sensitive.\n"
     "/T[:]c,nn    Default choice to c after nn seconds\n"
     "text         Prompt string to display\n"
     "\n"
     "ERRORLEVEL is set to offset of key user presses in choices.\n"},
    {"CLS",
     "Clears the screen.\n"
     "\n"
     "CLS\n"},
    {"COPY",
     "Copies one or more files to another location.\n"
     "\n"
     "COPY [/Y|/-Y] [/A | /B] source [/A | /B] [+ source [/A | /B] [+ ...]]\n"
     "     [destination [/A | /B]] [/V]\n"
     "\n"
     "  source       Specifies the file or files to be copied.\n"
     "  /A           Indicates an ASCII text file.\n"
     "  /B           Indicates a binary file.\n"
     "  destination  Specifies the directory and/or filename for the new file(s).\n"
     "  /V           Verifies that new files are written correctly.\n"
     "  /Y           Suppresses prompting to confirm you want to overwrite an\n"
     "               existing destination file.\n"
     "  /-Y          Causes prompting to confirm you want to overwrite an\n"
     "               existing destination file.\n"
     "\n"
     "The switch /Y may be preset in the COPYCMD environment variable.\n"
     "This may be overridden with /-Y on the command line.\n"
     "\n"
     "To append files, specify a single file for destination, but multiple files\n"
     "for source (using wildcards or file1+file2+file3 format).\n"},
    {"CTTY",
     "Changes the terminal device used to control your system.\n"
     "\n"
     "CTTY device\n"
     "\n"
     "  device   The terminal device you want to use, such as COM1.\n"
     "\n"
     "The console here is this terminal: CON is the only device.\n"},
    {"DATE",
     "Displays or sets the date.\n"
     "\n"
     "DATE [date]\n"
     "\n"
     "Type DATE without parameters to display the current date setting and\n"
     "a prompt for a new one.  Press ENTER to keep the same date.\n"},
    {"DEFRAG",
     "Reorganizes the files on a disk to optimize the disk.\n"
     "\n"
     "DEFRAG [drive:] [/F] [/S[:]order] [/B] [/SKIPHIGH] [/LCD | /BW | /G0] [/H]\n"
     "\n"
     "Drives here are folders of this computer: DEFRAG changes nothing.\n"},
    {"DEL", kEraseText},
    {"DELTREE",
     "Deletes a directory and all the subdirectories and files in it.\n"
     "\n"
     "To delete one or more files and directories:\n"
     "DELTREE [/Y] [drive:]path [[drive:]path[...]]\n"
     "\n"
     "  /Y              Suppresses prompting to confirm you want to delete\n"
     "                  the subdirectory.\n"
     "  [drive:]path    Specifies the name of the directory you want to delete.\n"
     "\n"
     "Note: Use DELTREE cautiously. Every file and subdirectory within the\n"
     "specified directory will be deleted.\n"},
    {"DIR",
     "Displays a list of files and subdirectories in a directory.\n"
     "\n"
     "DIR [drive:][path][filename] [/P] [/W] [/A[[:]attributes]]\n"
     "  [/O[[:]sortorder]] [/S] [/B] [/L]\n"
     "\n"
     "  [drive:][path][filename]\n"
     "              Specifies drive, directory, and/or files to list.\n"
     "  /P          Pauses after each screenful of information.\n"
     "  /W          Uses wide list format.\n"
     "  /A          Displays files with specified attributes.\n"
     "  attributes   D  Directories                R  Read-only files\n"
     "               H  Hidden files               A  Files ready for archiving\n"
     "               S  System files               -  Prefix meaning \"not\"\n"
     "  /O          List by files in sorted order.\n"
     "  sortorder    N  By name (alphabetic)       S  By size (smallest first)\n"
     "               E  By extension (alphabetic)  D  By date & time (earliest first)\n"
     "               G  Group directories first    -  Prefix to reverse order\n"
     "  /S          Displays files in specified directory and all subdirectories.\n"
     "  /B          Uses bare format (no heading information or summary).\n"
     "  /L          Uses lowercase.\n"
     "\n"
     "Switches may be preset in the DIRCMD environment variable.  Override\n"
     "preset switches by prefixing any switch with - (hyphen)--for example, /-W.\n"},
    {"DISKCOPY",
     "Copies the contents of one floppy disk to another.\n"
     "\n"
     "DISKCOPY [drive1: [drive2:]] [/1] [/V] [/M]\n"
     "\n"
     "Drives here are folders of this computer: DISKCOPY changes nothing.\n"},
    {"ECHO",
     "Displays messages, or turns command-echoing on or off.\n"
     "\n"
     "  ECHO [ON | OFF]\n"
     "  ECHO [message]\n"
     "\n"
     "Type ECHO without parameters to display the current echo setting.\n"},
    {"EDIT",
     "Starts the editor, which creates and changes ASCII files.\n"
     "\n"
     "EDIT [[drive:][path]filename]\n"
     "\n"
     "  [drive:][path]filename  Specifies the ASCII file to edit.\n"
     "\n"
     "The editor is the one named by VISUAL or EDITOR, else one installed on\n"
     "this computer.\n"},
    {"ERASE", kEraseText},
    {"EXIT",
     "Quits the command interpreter.\n"
     "\n"
     "EXIT\n"},
    {"FC",
     "Compares two files or sets of files and displays the differences between\n"
     "them.\n"
     "\n"
     "FC [/A] [/C] [/L] [/LBn] [/N] [/T] [/W] [/nnnn] [drive1:][path1]filename1\n"
     "  [drive2:][path2]filename2\n"
     "FC /B [drive1:][path1]filename1 [drive2:][path2]filename2\n"
     "\n"
     "  /A     Displays only first and last lines for each set of differences.\n"
     "  /B     Performs a binary comparison.\n"
     "  /C     Disregards the case of letters.\n"
     "  /L     Compares files as ASCII text.\n"
     "  /LBn   Sets the maximum consecutive mismatches to the specified number of\n"
     "         lines.\n"
     "  /N     Displays the line numbers on an ASCII comparison.\n"
     "  /T     Does not expand tabs to spaces.\n"
     "  /W     Compresses white space (tabs and spaces) for comparison.\n"
     "  /nnnn  Specifies the number of consecutive lines that must match after a\n"
     "         mismatch.\n"},
    {"FDISK",
     "Configures a hard disk for use with DOS.\n"
     "\n"
     "FDISK [/STATUS]\n"
     "\n"
     "Drives here are folders of this computer: FDISK changes nothing.\n"},
    {"FIND",
     "Searches for a text string in a file or files.\n"
     "\n"
     "FIND [/V] [/C] [/N] [/I] \"string\" [[drive:][path]filename[ ...]]\n"
     "\n"
     "  /V        Displays all lines NOT containing the specified string.\n"
     "  /C        Displays only the count of lines containing the string.\n"
     "  /N        Displays line numbers with the displayed lines.\n"
     "  /I        Ignores the case of characters when searching for the string.\n"
     "  \"string\"  Specifies the text string to find.\n"
     "  [drive:][path]filename\n"
     "            Specifies a file or files to search.\n"
     "\n"
     "If a pathname is not specified, FIND searches the text typed at the prompt\n"
     "or piped from another command.\n"},
    {"FOR",
     "Runs a specified command for each file in a set of files.\n"
     "\n"
     "FOR %variable IN (set) DO command [command-parameters]\n"
     "\n"
     "  %variable  Specifies a replaceable parameter.\n"
     "  (set)      Specifies a set of one or more files.  Wildcards may be used.\n"
     "  command    Specifies the command to carry out for each file.\n"
     "  command-parameters\n"
     "             Specifies parameters or switches for the specified command.\n"
     "\n"
     "To use the FOR command in a batch program, specify %%variable instead of\n"
     "%variable.\n"},
    {"FORMAT",
     "Formats a disk for use with DOS.\n"
     "\n"
     "FORMAT drive: [/V[:label]] [/Q] [/U] [/F:size] [/B | /S] [/C]\n"
     "\n"
     "Drives here are folders of this computer: FORMAT changes nothing.\n"},
    {"GOTO",
     "Directs the command interpreter to a labelled line in a batch program.\n"
     "\n"
     "GOTO label\n"
     "\n"
     "  label   Specifies a text string used in the batch program as a label.\n"
     "\n"
     "You type a label on a line by itself, beginning with a colon.\n"},
    {"IF",
     "Performs conditional processing in batch programs.\n"
     "\n"
     "IF [NOT] ERRORLEVEL number command\n"
     "IF [NOT] string1==string2 command\n"
     "IF [NOT] EXIST filename command\n"
     "\n"
     "  NOT               Specifies that the command interpreter should carry out\n"
     "                    the command only if the condition is false.\n"
     "  ERRORLEVEL number Specifies a true condition if the last program run returned\n"
     "                    an exit code equal to or greater than the number specified.\n"
     "  command           Specifies the command to carry out if the condition is\n"
     "                    met.\n"
     "  string1==string2  Specifies a true condition if the specified text strings\n"
     "                    match.\n"
     "  EXIST filename    Specifies a true condition if the specified filename\n"
     "                    exists.\n"},
    {"LH", kLoadhighText},
    {"LOADHIGH", kLoadhighText},
    {"MD", kMkdirText},
    {"MEM",
     "Displays the amount of used and free memory in your system.\n"
     "\n"
     "MEM [/CLASSIFY | /DEBUG | /FREE | /MODULE modulename] [/PAGE]\n"
     "\n"
     "  /CLASSIFY or /C  Classifies programs by memory usage. Lists the size of\n"
     "                   programs, provides a summary of memory in use, and lists\n"
     "                   largest memory block available.\n"
     "  /DEBUG or /D     Displays status of all modules in memory, internal drivers,\n"
     "                   and other information.\n"
     "  /FREE or /F      Displays information about the amount of free memory left\n"
     "                   in both conventional and upper memory.\n"
     "  /MODULE or /M    Displays a detailed listing of a module's memory use.\n"
     "                   This option must be followed by the name of a module,\n"
     "                   optionally separated from /M by a colon.\n"
     "  /PAGE or /P      Pauses after each screenful of information.\n"},
    {"MKDIR", kMkdirText},
    {"MORE",
     "Displays output one screen at a time.\n"
     "\n"
     "MORE [drive:][path]filename\n"
     "command-name | MORE\n"
     "MORE < [drive:][path]filename\n"
     "\n"
     "  [drive:][path]filename  Specifies file(s) to display one screen at a time.\n"
     "  command-name            Specifies a command whose output will be displayed.\n"},
    {"MOVE",
     "Moves files and renames files and directories.\n"
     "\n"
     "To move one or more files:\n"
     "MOVE [/Y | /-Y] [drive:][path]filename1[,...] destination\n"
     "\n"
     "To rename a directory:\n"
     "MOVE [/Y | /-Y] [drive:][path]dirname1 dirname2\n"
     "\n"
     "  [drive:][path]filename1 Specifies the location and name of the file\n"
     "                          or files you want to move.\n"
     "  destination             Specifies the new location of the file. Destination\n"
     "                          can consist of a drive letter and colon, a directory\n"
     "                          name, or a combination. If you are moving only one\n"
     "                          file, you can also include a filename if you want\n"
     "                          to rename the file when you move it.\n"
     "  [drive:][path]dirname1  Specifies the directory you want to rename.\n"
     "  dirname2                Specifies the new name of the directory.\n"
     "\n"
     "  /Y                      Suppresses prompting to confirm creation of a directory\n"
     "                          or overwriting of the destination.\n"
     "  /-Y                     Causes prompting to confirm creation of a directory or\n"
     "                          overwriting of the destination.\n"
     "\n"
     "The switch /Y may be present in the COPYCMD environment variable.\n"
     "This may be overridden with /-Y on the command line.\n"},
    {"PATH",
     "Displays or sets a search path for executable files.\n"
     "\n"
     "PATH [[drive:]path[;...]]\n"
     "PATH ;\n"
     "\n"
     "Type PATH ; to clear all search-path settings and direct the command\n"
     "interpreter to search only in the current directory.\n"
     "Type PATH without parameters to display the current path.\n"},
    {"PAUSE",
     "Suspends processing of a batch program and displays the message\n"
     "\"Press any key to continue . . .\"\n"
     "\n"
     "PAUSE\n"},
    {"PROMPT",
     "Changes the command prompt.\n"
     "\n"
     "PROMPT [text]\n"
     "\n"
     "  text    Specifies a new command prompt.\n"
     "\n"
     "Prompt can be made up of normal characters and the following special codes:\n"
     "\n"
     "  $Q   = (equal sign)\n"
     "  $$   $ (dollar sign)\n"
     "  $T   Current time\n"
     "  $D   Current date\n"
     "  $P   Current drive and path\n"
     "  $V   Version number\n"
     "  $N   Current drive\n"
     "  $G   > (greater-than sign)\n"
     "  $L   < (less-than sign)\n"
     "  $B   | (pipe)\n"
     "  $H   Backspace (erases previous character)\n"
     "  $E   Escape code (ASCII code 27)\n"
     "  $_   Carriage return and linefeed\n"
     "\n"
     "Type PROMPT without parameters to reset the prompt to the default setting.\n"},
    {"RD", kRmdirText},
    {"REM",
     "Records comments (remarks) in a batch file.\n"
     "\n"
     "REM [comment]\n"},
    {"REN", kRenameText},
    {"RENAME", kRenameText},
    {"RMDIR", kRmdirText},
    {"SCANDISK",
     "Checks a drive for damage and repairs it.\n"
     "\n"
     "SCANDISK [drive: | /ALL] [/CHECKONLY | /AUTOFIX [/NOSAVE]] [/SURFACE]\n"
     "\n"
     "Drives here are folders of this computer: SCANDISK changes nothing.\n"},
    {"SET",
     "Displays, sets, or removes environment variables.\n"
     "\n"
     "SET [variable=[string]]\n"
     "\n"
     "  variable  Specifies the environment-variable name.\n"
     "  string    Specifies a series of characters to assign to the variable.\n"
     "\n"
     "Type SET without parameters to display the current environment variables.\n"},
    {"SHIFT",
     "Changes the position of replaceable parameters in a batch file.\n"
     "\n"
     "SHIFT\n"},
    {"SORT",
     "Sorts input and writes results to the screen, a file, or another device.\n"
     "\n"
     "SORT [/R] [/+n] [[drive1:][path1]filename1] [> [drive2:][path2]filename2]\n"
     "[command |] SORT [/R] [/+n] [> [drive2:][path2]filename2]\n"
     "\n"
     "  /R                         Reverses the sort order; that is, sorts Z to A,\n"
     "                             then 9 to 0.\n"
     "  /+n                        Sorts the file according to characters in\n"
     "                             column n.\n"
     "  [drive1:][path1]filename1  Specifies file(s) to be sorted.\n"
     "  [drive2:][path2]filename2  Specifies a file where the sorted input is to be\n"
     "                             stored.\n"
     "  command                    Specifies a command whose output is to be sorted.\n"},
    {"SYS",
     "Copies DOS system files and the command interpreter to a disk you\n"
     "specify.\n"
     "\n"
     "SYS [drive1:][path] drive2:\n"
     "\n"
     "Drives here are folders of this computer: SYS changes nothing.\n"},
    {"TIME",
     "Displays or sets the system time.\n"
     "\n"
     "TIME [time]\n"
     "\n"
     "Type TIME with no parameters to display the current time setting and a prompt\n"
     "for a new one.  Press ENTER to keep the same time.\n"},
    {"TREE",
     "Graphically displays the directory structure of a drive or path.\n"
     "\n"
     "TREE [drive:][path] [/F] [/A]\n"
     "\n"
     "   /F   Displays the names of the files in each directory.\n"
     "   /A   Uses ASCII instead of extended characters.\n"},
    {"TRUENAME",
     "Displays the full path a name stands for.\n"
     "\n"
     "TRUENAME [[drive:][path]filename]\n"},
    {"TYPE",
     "Displays the contents of a text file.\n"
     "\n"
     "TYPE [drive:][path]filename\n"},
    {"UNDELETE",
     "Restores files which have been deleted.\n"
     "\n"
     "UNDELETE [[drive:][path]filename] [/LIST | /ALL]\n"
     "\n"
     "  /LIST  Lists the deleted files available to be recovered.\n"
     "  /ALL   Recovers files without prompting for confirmation.\n"},
    {"VER",
     "Displays the version.\n"
     "\n"
     "VER\n"},
    {"VERIFY",
     "Tells the system whether to verify that your files are written correctly to a\n"
     "disk.\n"
     "\n"
     "VERIFY [ON | OFF]\n"
     "\n"
     "Type VERIFY without a parameter to display the current VERIFY setting.\n"},
    {"VOL",
     "Displays the disk volume label and serial number, if they exist.\n"
     "\n"
     "VOL [drive:]\n"},
    {"XCOPY",
     "Copies files (except hidden and system files) and directory trees.\n"
     "\n"
     "XCOPY source [destination] [/A | /M] [/D:date] [/P] [/S [/E]] [/V] [/W]\n"
     "                           [/Y|/-Y]\n"
     "\n"
     "  source       Specifies the file(s) to copy.\n"
     "  destination  Specifies the location and/or name of new files.\n"
     "  /A           Copies files with the archive attribute set,\n"
     "               doesn't change the attribute.\n"
     "  /M           Copies files with the archive attribute set,\n"
     "               turns off the archive attribute.\n"
     "  /D:date      Copies files changed on or after the specified date.\n"
     "  /P           Prompts you before creating each destination file.\n"
     "  /S           Copies directories and subdirectories except empty ones.\n"
     "  /E           Copies any subdirectories, even if empty.\n"
     "  /V           Verifies each new file.\n"
     "  /W           Prompts you to press a key before copying.\n"
     "  /Y           Suppresses prompting to confirm you want to overwrite an\n"
     "               existing destination file.\n"
     "  /-Y          Causes prompting to confirm you want to overwrite an\n"
     "               existing destination file.\n"
     "\n"
     "The switch /Y may be preset in the COPYCMD environment variable.\n"
     "This may be overridden with /-Y on the command line.\n"},
};

}  // namespace

std::string_view usageText(std::string_view name) {
  std::string key = upper(name);
  if (key.ends_with(".COM") || key.ends_with(".EXE")) key.resize(key.size() - 4);
  for (const auto& u : kUsages)
    if (u.name == key) return u.text;
  return {};
}

void showUsage(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    outLine(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace command
