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

// The control a kernel code is, of the pairs given; nessuno for none.
template <int n> static Controllo per(const int (&coppie)[n][2], int codice)
{
   for (const auto &c : coppie)
      if (c[0] == codice)
         return Controllo(c[1]);
   return nessuno;
}

// The control a kernel axis code is. ABS_RZ is the right trigger only on a
// pad that has a right stick on RX/RY (Xbox and PlayStation pads); other
// pads put their right stick on Z/RZ.
static Controllo perasse(int codice, bool conrx)
{
   static const int assi[][2] = {{ABS_X, levettax},
                                 {ABS_Y, levettay},
                                 {ABS_HAT0X, crocex},
                                 {ABS_HAT0Y, crocey},
                                 {ABS_GAS, grilletto}};
   return codice == ABS_RZ ? (conrx ? grilletto : nessuno) : per(assi, codice);
}

// The control a kernel button code is.
static Controllo perpulsante(int codice)
{
   static const int pulsanti[][2] = {{BTN_SOUTH, sparo},           {BTN_TR2, sparo},
                                     {BTN_TRIGGER, sparo},         {BTN_START, avvio},
                                     {BTN_SELECT, indietro},       {BTN_DPAD_UP, crocesu},
                                     {BTN_DPAD_DOWN, crocegiu},    {BTN_DPAD_LEFT, crocesinistra},
                                     {BTN_DPAD_RIGHT, crocedestra}};
   return per(pulsanti, codice);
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
