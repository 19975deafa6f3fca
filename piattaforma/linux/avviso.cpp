// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "edizione.h"
#include "volto.h"

extern char **environ;

// What a player can do about each kind of refusal, in the order of Rifiuto.
static const char *const consigli[] = {
    "The game's files are incomplete or damaged. Reinstall them\n"
    "(sudo apt install --reinstall aerolla-data), or put a good copy\n"
    "of that file back into the folder named above.",
    "Start the game from a desktop session with an X display.",
    "Start the game again from the desktop; if it keeps happening,\n"
    "log out and back in.",
    "The display cannot show the game. Check that it offers 24- or\n"
    "32-bit colour at least this large, then start the game again.",
    "Start the game with no option, or with --window or --fullscreen.",
};

// True when there is someone to show a dialog to: no terminal reads
// standard error, and there is a display.
static bool senzaterminale()
{
   const char *schermo = std::getenv("DISPLAY");
   return !isatty(STDERR_FILENO) && schermo && schermo[0];
}

void avvisalinux(const Edizione &ed, Rifiuto tipo, const char *riga)
{
   if (!senzaterminale())
      return;
   const std::string testo = std::string(riga) + "\n\n" + consigli[tipo];
   // Its text keeps no scroll bar, which would hide the end of a long line.
   const char *argomenti[] = {"xmessage",
                              "-xrm",
                              "*message.scrollVertical: never",
                              "-xrm",
                              "*message.scrollHorizontal: never",
                              "-center",
                              "-title",
                              ed.titolo,
                              "-buttons",
                              "OK",
                              "-default",
                              "OK",
                              testo.c_str(),
                              nullptr};
   // xmessage's own complaints (a display that will not open) stay off the
   // game's standard error, which holds the one line.
   posix_spawn_file_actions_t azioni;
   pid_t pid;
   if (posix_spawn_file_actions_init(&azioni) != 0 ||
       posix_spawn_file_actions_addopen(&azioni, STDERR_FILENO, "/dev/null", O_WRONLY, 0) != 0)
      return;
   if (posix_spawnp(&pid, "xmessage", &azioni, nullptr, const_cast<char **>(argomenti), environ) ==
       0) {
      int stato;
      while (waitpid(pid, &stato, 0) < 0 && errno == EINTR) {
      }
   }
   posix_spawn_file_actions_destroy(&azioni);
}
