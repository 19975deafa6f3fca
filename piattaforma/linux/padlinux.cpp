// SPDX-License-Identifier: MIT
// Linux pads: Allegro's driver reads /dev/input/jsN (or the device an
// allegro.cfg names); the kernel's own map of the same device says which of
// its axes and buttons are the stick, the d-pad, A, the right trigger, Start
// and Back, whatever pad it is. The kernel's headers name its codes KEY_...
// as Allegro names its keys, so Allegro's are called by their long names
// here (ALLEGRO_NO_KEY_DEFINES).
#define ALLEGRO_NO_KEY_DEFINES
#include <allegro.h>
#include <fcntl.h>
#include <linux/input.h>
#include <linux/joystick.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "padlinux.h"

#include "pad.h"

static int aperti[MAX_JOYSTICKS] = {-1, -1, -1, -1, -1, -1, -1, -1};  // the devices watched

// The device Allegro's driver opens for pad n, found the way it finds it:
// the configuration's joystick_device_N (joystick_device for the first),
// else /dev/input/jsN, else /dev/jsN; false if there is none it may read.
static bool trova(int n, char *percorso, size_t spazio)
{
   char voce[32];
   std::snprintf(voce, sizeof voce, "joystick_device_%d", n);
   const char *nome = get_config_string("joystick", voce, nullptr);
   if (!nome && n == 0)
      nome = get_config_string("joystick", "joystick_device", nullptr);
   if (nome) {
      std::snprintf(percorso, spazio, "%s", nome);
      return access(percorso, R_OK) == 0;
   }
   for (const char *forma : {"/dev/input/js%d", "/dev/js%d"}) {
      std::snprintf(percorso, spazio, forma, n);
      if (access(percorso, R_OK) == 0)
         return true;
   }
   return false;
}

// How many pads Allegro's driver would open now: it opens them in order and
// stops at the first device missing. A device node comes and goes with its
// pad (the kernel makes it, udev lets the player read it), so the count
// changes when a pad is plugged in or out: one or two system calls a look
// without pads.
static unsigned impronta()
{
   char percorso[256];
   unsigned n = 0;
   while (n < MAX_JOYSTICKS && trova(n, percorso, sizeof percorso))
      n++;
   return n;
}

// Allegro's stick and axis for the kernel's axis a: its driver gives each
// stick of joy[n] the next num_axis axes in the kernel's order.
static Asse asseallegro(int n, int a)
{
   for (int s = 0, primo = 0; s < joy[n].num_sticks; primo += joy[n].stick[s++].num_axis)
      if (a < primo + joy[n].stick[s].num_axis)
         return Asse{s, a - primo};
   return Asse{};
}

// The kernel's codes of the device's axes and buttons, and how many of each
// count. A device that does not tell its map gets the xpad driver's order:
// sticks, triggers and hat on axes 0-7, A first, Back and Start seventh and
// eighth, nothing beyond.
static void leggimappa(int fd, uint8_t *assi, uint16_t *pulsanti, int &na, int &nb)
{
   uint8_t quanti[2] = {0, 0};
   ioctl(fd, JSIOCGAXES, &quanti[0]);
   ioctl(fd, JSIOCGBUTTONS, &quanti[1]);
   na = std::min<int>(quanti[0], ABS_CNT);
   nb = std::min<int>(quanti[1], MAX_JOYSTICK_BUTTONS);
   if (ioctl(fd, JSIOCGAXMAP, assi) >= 0 && ioctl(fd, JSIOCGBTNMAP, pulsanti) >= 0)
      return;
   const uint8_t assixpad[] = {ABS_X, ABS_Y, ABS_Z, ABS_RX, ABS_RY, ABS_RZ, ABS_HAT0X, ABS_HAT0Y};
   const uint16_t pulsantixpad[] = {BTN_A,  BTN_B,  BTN_X,      BTN_Y,
                                    BTN_TL, BTN_TR, BTN_SELECT, BTN_START};
   std::copy(assixpad, assixpad + 8, assi);
   std::copy(pulsantixpad, pulsantixpad + 8, pulsanti);
   na = std::min(na, 8);
   nb = std::min(nb, 8);
}

// Pad n's device opened to watch, its controls found by the kernel's codes.
// ABS_RZ is the right trigger only on a pad that has a right stick on RX/RY
// (Xbox and PlayStation pads); other pads put their right stick on Z/RZ.
static void descrivi(int n, Controlli &c)
{
   char percorso[256];
   if (aperti[n] >= 0)
      close(aperti[n]);
   aperti[n] =
       trova(n, percorso, sizeof percorso) ? open(percorso, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
   if (aperti[n] < 0)
      return;
   uint8_t assi[ABS_CNT];
   uint16_t pulsanti[KEY_MAX - BTN_MISC + 1] = {};
   int na, nb;
   leggimappa(aperti[n], assi, pulsanti, na, nb);
   const bool conrx = std::find(assi, assi + na, ABS_RX) != assi + na;
   const int codiciassi[] = {ABS_X, ABS_Y, ABS_HAT0X, ABS_HAT0Y, ABS_GAS, conrx ? ABS_RZ : -1};
   Asse *const posti[] = {&c.orizzontali[0], &c.verticali[0], &c.orizzontali[1],
                          &c.verticali[1],   &c.grilletto,    &c.grilletto};
   for (int a = 0; a < na; a++)
      for (int i = 0; i < 6; i++)
         if (assi[a] == codiciassi[i])
            *posti[i] = asseallegro(n, a);
   const int tasti[][2] = {{BTN_SOUTH, __allegro_KEY_SPACE},
                           {BTN_TR2, __allegro_KEY_SPACE},
                           {BTN_TRIGGER, __allegro_KEY_SPACE},
                           {BTN_SELECT, __allegro_KEY_ESC},
                           {BTN_DPAD_UP, __allegro_KEY_UP},
                           {BTN_DPAD_DOWN, __allegro_KEY_DOWN},
                           {BTN_DPAD_LEFT, __allegro_KEY_LEFT},
                           {BTN_DPAD_RIGHT, __allegro_KEY_RIGHT},
                           {BTN_START, 0}};
   for (int b = 0; b < nb; b++)
      for (const auto &t : tasti)
         if (pulsanti[b] == t[0]) {
            c.tasto[b] = t[1];
            c.avvio = t[0] == BTN_START ? b : c.avvio;
         }
}

// False once pad n's device is gone: the kernel hangs up on it when it is
// unplugged. The events queued on our copy are never read.
static bool presente(int n)
{
   pollfd p = {aperti[n], POLLIN, 0};
   if (aperti[n] < 0)
      return false;
   if (poll(&p, 1, 0) < 0 || !(p.revents & (POLLHUP | POLLERR | POLLNVAL)))
      return true;
   close(aperti[n]);
   aperti[n] = -1;
   return false;
}

const Stanzapad padlinux = {.descrivi = descrivi, .presente = presente, .impronta = impronta};
