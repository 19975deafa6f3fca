// SPDX-License-Identifier: MIT
// The build's tools as a person runs them: their usage lines.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <utility>

namespace {

// What a tool of the build's own says on standard error, and its status, when
// run with `argomenti`.
std::pair<std::string, int> errorestrumento(const std::string &nome, const std::string &argomenti)
{
   const std::string replay = AEROLLA_REPLAY;
   const std::string strumento = replay.substr(0, replay.rfind('/') + 1) + nome;
   FILE *p = popen(("'" + strumento + "' " + argomenti + " 2>&1 >/dev/null").c_str(), "r");
   std::string errori;
   char blocco[256];
   for (size_t n; (n = std::fread(blocco, 1, sizeof blocco, p)) > 0;)
      errori.append(blocco, n);
   const int stato = pclose(p);
   return {errori, WIFEXITED(stato) ? WEXITSTATUS(stato) : -1};
}

// A tool given no edition it knows names the editions one can give it, as
// one types them, each apart from the next.
TEST(Strumenti, TheUsageLineListsTheEditionsApart)
{
   const struct {
      const char *strumento, *argomenti, *prima;
   } casi[] = {
       {"aerolla-replay", "", "usage: aerolla-replay aerolla|aerolla-flat|aerolla-mini ["},
       {"aerolla-replay", "aerolla-flatt",
        "usage: aerolla-replay aerolla|aerolla-flat|aerolla-mini ["},
       {"aerolla-soak", "", "usage: aerolla-soak aerolla|aerolla-flat|aerolla-mini FRAMES SEED"},
       {"aerolla-soak", "mini 10 1",
        "usage: aerolla-soak aerolla|aerolla-flat|aerolla-mini FRAMES"},
   };
   for (const auto &c : casi) {
      const auto [errori, stato] = errorestrumento(c.strumento, c.argomenti);
      EXPECT_EQ(errori.rfind(c.prima, 0), 0u)
          << c.strumento << " " << c.argomenti << ": " << errori;
      EXPECT_EQ(stato, 2) << c.strumento << " " << c.argomenti;
   }
}

}  // namespace
