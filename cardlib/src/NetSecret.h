/* Whether a sharing secret is strong enough to be the only barrier against guessing: the server
 * answers wrong secrets at once, so a secret must be out of reach of any number of guesses. */
#ifndef CARDVANE_NETSECRET_H
#define CARDVANE_NETSECRET_H

#ifdef __cplusplus
extern "C" {
#endif

enum { NetSecretShortest = 22, NetSecretFewestDistinct = 8 };

/* NULL when the secret may be used; otherwise why it can be guessed, for the log (it never
   quotes the secret). One call at a time: its workspace and reason are static, as gen_net_init,
   its one caller, runs once per server. */
const char* netSecretWeakness(const char* secret);

#ifdef __cplusplus
}
#endif

#endif
