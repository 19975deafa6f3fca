// SPDX-License-Identifier: MIT
// A pad for the tests, preloaded into the program (LD_PRELOAD): a named pipe
// stands for the joystick device, and this library answers the joystick
// ioctls the kernel would answer on it (version, axes, buttons, name, the
// axis and button maps), so that Allegro's own Linux driver opens it and
// reads from it the js_event records the test writes. Every other ioctl
// goes on to the C library. AEROLLA_PADFINTO names the pad the device
// claims to be: xbox (the xpad driver's layout, the default), dualshock
// (PlayStation: L2 and R2 are buttons too, so Back and Start come later),
// croce (the d-pad as four buttons, no hat) or muto (an old kernel that
// does not tell its map).
#include <dlfcn.h>
#include <linux/input.h>
#include <linux/joystick.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Modello {
   const char *nome;
   std::vector<uint8_t> assi;
   std::vector<uint16_t> pulsanti;
   bool mappa;  // tells its map
};

const std::vector<uint8_t> assixbox = {ABS_X,  ABS_Y,  ABS_Z,     ABS_RX,
                                       ABS_RY, ABS_RZ, ABS_HAT0X, ABS_HAT0Y};
const std::vector<uint16_t> pulsantixbox = {BTN_A,    BTN_B,      BTN_X,      BTN_Y,
                                            BTN_TL,   BTN_TR,     BTN_SELECT, BTN_START,
                                            BTN_MODE, BTN_THUMBL, BTN_THUMBR};

const Modello modelli[] = {
    {"xbox", assixbox, pulsantixbox, true},
    {"dualshock",
     assixbox,
     {BTN_SOUTH, BTN_EAST, BTN_NORTH, BTN_WEST, BTN_TL, BTN_TR, BTN_TL2, BTN_TR2, BTN_SELECT,
      BTN_START, BTN_MODE, BTN_THUMBL, BTN_THUMBR},
     true},
    {"croce",
     {ABS_X, ABS_Y, ABS_Z, ABS_RX, ABS_RY, ABS_RZ},
     {BTN_A, BTN_B, BTN_X, BTN_Y, BTN_TL, BTN_TR, BTN_SELECT, BTN_START, BTN_MODE, BTN_THUMBL,
      BTN_THUMBR, BTN_DPAD_UP, BTN_DPAD_DOWN, BTN_DPAD_LEFT, BTN_DPAD_RIGHT},
     true},
    {"muto", assixbox, pulsantixbox, false},
};

// The pad AEROLLA_PADFINTO names, read at each call: a test may change it.
const Modello &modello()
{
   const char *nome = std::getenv("AEROLLA_PADFINTO");
   for (const Modello &m : modelli)
      if (nome && std::strcmp(nome, m.nome) == 0)
         return m;
   return modelli[0];
}

bool tubo(int fd)
{
   struct stat s;
   return fstat(fd, &s) == 0 && S_ISFIFO(s.st_mode);
}

// The kernel's answer to a joystick ioctl on our device; -1 with errno set
// for one it would refuse.
int rispondi(unsigned long richiesta, void *dove)
{
   const Modello &m = modello();
   const unsigned numero = _IOC_NR(richiesta);
   if (richiesta == JSIOCGVERSION) {
      *static_cast<uint32_t *>(dove) = JS_VERSION;
   } else if (richiesta == JSIOCGAXES) {
      *static_cast<uint8_t *>(dove) = m.assi.size();
   } else if (richiesta == JSIOCGBUTTONS) {
      *static_cast<uint8_t *>(dove) = m.pulsanti.size();
   } else if (numero == _IOC_NR(JSIOCGNAME(0))) {
      std::strncpy(static_cast<char *>(dove), "Aerolla test pad", _IOC_SIZE(richiesta));
   } else if (richiesta == JSIOCGAXMAP && m.mappa) {
      std::memset(dove, 0, ABS_CNT);
      std::memcpy(dove, m.assi.data(), m.assi.size());
   } else if (richiesta == JSIOCGBTNMAP && m.mappa) {
      std::memset(dove, 0, _IOC_SIZE(JSIOCGBTNMAP));
      std::memcpy(dove, m.pulsanti.data(), m.pulsanti.size() * sizeof(uint16_t));
   } else {
      errno = EINVAL;
      return -1;
   }
   return 0;
}

}  // namespace

extern "C" int ioctl(int fd, unsigned long richiesta, ...)
{
   va_list argomenti;
   va_start(argomenti, richiesta);
   void *dove = va_arg(argomenti, void *);
   va_end(argomenti);
   if (_IOC_TYPE(richiesta) == 'j' && tubo(fd))
      return rispondi(richiesta, dove);
   using Ioctl = int (*)(int, unsigned long, ...);
   static Ioctl vera = reinterpret_cast<Ioctl>(dlsym(RTLD_NEXT, "ioctl"));
   return vera(fd, richiesta, dove);
}
