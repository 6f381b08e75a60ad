/* cardvane-key: makes a new sharing key for CARDVANE_NET_SECRET with the library. Without an
 * argument it prints the key; with a file name it writes "CARDVANE_NET_SECRET=" and the key into a
 * new file only its user may read (a service's environment file, or one a shell sources) and
 * prints where, so that the key is never shown. It never writes over a file, and when it cannot
 * say what it did on the standard output it says so and leaves no key behind. */
#include <cardvane.h>

#include <errno.h>
#include <fcntl.h>
#include <stdbool.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static int usage(void) {
    fputs("usage: cardvane-key [FILE]\n"
          "Makes a new key for sharing a card reader (CARDVANE_NET_SECRET of the server and its\n"
          "clients): prints it, or writes CARDVANE_NET_SECRET=<key> into FILE, a new file only\n"
          "you may read.\n",
          stderr);
    return 2;
}

/* Whether what was put on the standard output went; if not, a line says so. */
static bool flushed(const char* what) {
    if (fflush(stdout) == 0 && !ferror(stdout)) return true;
    fprintf(stderr, "cardvane-key: cannot write %s to the standard output (%s); no key made\n",
            what, strerror(errno));
    return false;
}

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) return usage();
    char key[CARDVANE_NET_KEY_LENGTH + 1];
    if (gen_net_MakeKey(key, sizeof key) != 0) {
        fputs("cardvane-key: the system gave no random bytes; no key made\n", stderr);
        return 1;
    }
    if (argc == 1) {
        puts(key);
        memset(key, 0, sizeof key);
        return flushed("the key") ? 0 : 1;
    }
    int file = open(argv[1], O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0) {
        fprintf(stderr, "cardvane-key: cannot make %s (%s); no key made\n", argv[1],
                errno == EEXIST ? "it is there already, and a key is never written over"
                                : strerror(errno));
        return 1;
    }
    char line[sizeof "CARDVANE_NET_SECRET=\n" + CARDVANE_NET_KEY_LENGTH];
    int length = snprintf(line, sizeof line, "CARDVANE_NET_SECRET=%s\n", key);
    bool written = write(file, line, (size_t)length) == length && fsync(file) == 0;
    memset(line, 0, sizeof line);
    memset(key, 0, sizeof key);
    if (close(file) != 0 || !written) {
        fprintf(stderr, "cardvane-key: cannot write %s (%s)\n", argv[1], strerror(errno));
        unlink(argv[1]);
        return 1;
    }
    printf("cardvane-key: a new key is in %s, which only you may read; give the server and its "
           "clients CARDVANE_NET_SECRET from it\n",
           argv[1]);
    /* A key nobody is told of is removed, so that a run that failed leaves nothing behind. */
    if (!flushed("where the key is")) {
        unlink(argv[1]);
        return 1;
    }
    return 0;
}
