// SPDX-License-Identifier: MIT
#include "joydev.h"

#include <fcntl.h>
#include <linux/input.h>
#include <linux/joystick.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdint>

static int aperti[8] = {-1, -1, -1, -1, -1, -1, -1, -1};  // the devices watched, by pad

// The control a kernel axis code is. ABS_RZ is the right trigger only on a
// pad that has a right stick on RX/RY (Xbox and PlayStation pads); other
// pads put their right stick on Z/RZ.
static Controllo perasse(int codice, bool conrx)
{
   switch (codice) {
   case ABS_X:
      return levettax;
   case ABS_Y:
      return levettay;
   case ABS_HAT0X:
      return crocex;
   case ABS_HAT0Y:
      return crocey;
   case ABS_RZ:
      return conrx ? grilletto : nessuno;
   case ABS_GAS:
      return grilletto;
   default:
      return nessuno;
   }
}

// The control a kernel button code is.
static Controllo perpulsante(int codice)
{
   switch (codice) {
   case BTN_SOUTH:
   case BTN_TR2:
   case BTN_TRIGGER:
      return sparo;
   case BTN_START:
      return avvio;
   case BTN_SELECT:
      return indietro;
   case BTN_DPAD_UP:
      return crocesu;
   case BTN_DPAD_DOWN:
      return crocegiu;
   case BTN_DPAD_LEFT:
      return crocesinistra;
   case BTN_DPAD_RIGHT:
      return crocedestra;
   default:
      return nessuno;
   }
}

// The xpad driver's order: sticks, triggers and hat on axes 0-7, A first,
// Back and Start seventh and eighth.
static void comexpad(Mappa &m)
{
   const Controllo assi[] = {levettax, levettay,  nessuno, nessuno,
                             nessuno,  grilletto, crocex,  crocey};
   for (int a = 0; a < m.assi && a < 8; a++)
      m.asse[a] = assi[a];
   const Controllo pulsanti[] = {sparo,   nessuno, nessuno,  nessuno,
                                 nessuno, nessuno, indietro, avvio};
   for (int b = 0; b < m.pulsanti && b < 8; b++)
      m.pulsante[b] = pulsanti[b];
}

// Reads the kernel's codes for the device's axes and buttons; false if it
// will not say.
static bool leggimappa(int fd, Mappa &m)
{
   uint8_t assi[ABS_CNT];
   uint16_t pulsanti[KEY_MAX - BTN_MISC + 1];
   if (ioctl(fd, JSIOCGAXMAP, assi) < 0 || ioctl(fd, JSIOCGBTNMAP, pulsanti) < 0)
      return false;
   bool conrx = false;
   for (int a = 0; a < m.assi; a++)
      conrx |= assi[a] == ABS_RX;
   for (int a = 0; a < m.assi; a++)
      m.asse[a] = perasse(assi[a], conrx);
   for (int b = 0; b < m.pulsanti; b++)
      m.pulsante[b] = perpulsante(pulsanti[b]);
   return true;
}

bool aprijoydev(int n, const char *percorso, Mappa &m)
{
   m = Mappa{};
   if (n < 0 || n >= int(sizeof aperti / sizeof aperti[0]))
      return false;
   if (aperti[n] >= 0)
      close(aperti[n]);
   aperti[n] = open(percorso, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
   if (aperti[n] < 0)
      return false;
   uint8_t assi = 0, pulsanti = 0;
   ioctl(aperti[n], JSIOCGAXES, &assi);
   ioctl(aperti[n], JSIOCGBUTTONS, &pulsanti);
   m.assi = assi < massimiassi ? assi : massimiassi;
   m.pulsanti = pulsanti < massimipulsanti ? pulsanti : massimipulsanti;
   if (!leggimappa(aperti[n], m))
      comexpad(m);
   return true;
}

// The events queued on our copy are never read: only the hang-up matters.
bool joydevpresente(int n)
{
   if (n < 0 || n >= int(sizeof aperti / sizeof aperti[0]) || aperti[n] < 0)
      return false;
   pollfd p = {aperti[n], POLLIN, 0};
   if (poll(&p, 1, 0) < 0 || !(p.revents & (POLLHUP | POLLERR | POLLNVAL)))
      return true;
   close(aperti[n]);
   aperti[n] = -1;
   return false;
}
