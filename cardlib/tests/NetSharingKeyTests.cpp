// The sharing key at both ends: server and client take every key the library makes and nothing
// else; a password of any kind a guesser's rules make, a strong secret of another form and a key
// mistyped are each refused in one line that says how to make a key, a key copied with what was
// around it in one that says to give it alone, never quoting what was given; a client that refused
// its setting tells its requests to give it the server's key.
#include "NetLog.h"
#include "support/NetSharingFixture.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <cctype>
#include <random>

namespace {

// What a start of the server or the client with this setting wrote, and what it returned; for the
// client, the code of a request after it (what the caller is told to do).
struct Outcome {
    int result;
    std::string log;
    unsigned request = 0;
};

Outcome serverStart(const std::string& setting) {
    setenv("CARDVANE_NET_SECRET", setting.c_str(), 1);
    captureLog();
    int result = gen_net_init(0, 8);
    if (result == 0) gen_net_Close();
    return {result, capturedLog()};
}

// The code a request returns with (0 when it succeeds).
unsigned requestCode() {
    const unsigned char address[2] = {0, 16};
    unsigned char reply[16];
    return gen_netclient_Read(2, nullptr, 0, address, 2, reply, 16) == 0 ? 0 : g_NetErr;
}

Outcome clientStart(const std::string& setting, int port) {
    setenv("CARDVANE_NET_SECRET", setting.c_str(), 1);
    captureLog();
    int result = gen_netclient_init("127.0.0.1", port);
    Outcome outcome{result, capturedLog(), result == 0 ? 0 : requestCode()};
    gen_netclient_close();
    return outcome;
}

std::string randomText(std::mt19937& random, const std::string& alphabet, size_t length) {
    std::string out;
    for (size_t i = 0; i < length; ++i) out += alphabet[random() % alphabet.size()];
    return out;
}

// Typed secrets of every kind a guesser's rules make, and strong secrets of other generators.
std::vector<std::string> typedSecrets() {
    std::vector<std::string> secrets = {
        // Words with suffixes.
        "Password123!", "SuperSecretPassword123!", "ShanghaiLaboratory2025!", "Welcome2024",
        "letmein!!", "Dragon1985", "iloveyou123456", "Foundation-Testing-2025",
        // Keyboard walks, both ways.
        "1q2w3e4r5t6y7u8i9o0p-[=]", "qazwsxedcrfvtgbyhnujmik,ol.", "]=[-p0o9i8u7y6t5r4e3w2q1",
        ".lo,kimjunhybgtvfrcdexswzaq", "poiuytrewqlkjhgfdsamnbvcxz", "!QAZ2wsx#EDC4rfv",
        "zxcvbnm,./asdfghjkl;'qwertyuiop[]",
        // Leetspeak.
        "P@ssw0rd!", "5up3r53cr3tP455w0rd", "Tr0ub4dor&3", "l33th4x0r2024!", "$h@ngh@iL@b0r@t0ry",
        // Dates and times.
        "19851230", "2024-12-30", "30.12.1985", "2024-12-30T00:35:16Z", "Dec301985!",
        // Phrases, words run together, other scripts.
        "correct horse battery staple", "CorrectHorseBatteryStaple1!",
        "the quick brown fox jumps over the lazy dog", "MyDogIsNamedRexAndHeWasBornIn1985!",
        "lunar-basket-orbit-tango-velvet", "CrispyMarbleTundraVelvetAnchorPickleOrbitJungle",
        "мойсекретныйпарольоченьдлинный", "我的密码是一个很长的秘密句子",
        // Pinyin.
        "woaini1314zhangxiaoming520", "wodemimashi123456", "zhongguorenmin2025", "Shanghai@2025",
        // Looks like a key, made by hand.
        "cvk_password123", "cvk_00000000000000000000000000000000",
        "cvk_abcdefghjkmnpqrstvwxyz0123456789"};
    // Strong secrets of other generators: base64, base58, hexadecimal, pwgen -s, base32.
    std::mt19937 random(109);
    const std::string base64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::string base58 = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";
    for (int i = 0; i < 20; ++i) {
        secrets.push_back(randomText(random, base64, 22) + "==");
        secrets.push_back(randomText(random, base58, 22));
        secrets.push_back(randomText(random, "0123456789abcdef", 32));
        secrets.push_back(randomText(random, base64.substr(0, 62), 22));
        secrets.push_back(randomText(random, "abcdefghijklmnopqrstuvwxyz234567", 26));
    }
    return secrets;
}

// The fixture's key mistyped: a character changed, cut, lengthened, two swapped, its case changed.
std::vector<std::string> mistypedKeys(const std::string& key) {
    std::vector<std::string> keys;
    for (size_t at = 4; at < key.size(); ++at) {
        std::string changed = key;
        changed[at] = key[at] == 'x' ? 'y' : 'x';
        keys.push_back(changed);
        if (at + 1 < key.size() && key[at] != key[at + 1]) {
            std::string swapped = key;
            std::swap(swapped[at], swapped[at + 1]);
            keys.push_back(swapped);
        }
        if (std::islower(static_cast<unsigned char>(key[at]))) {
            std::string capital = key;
            capital[at] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[at])));
            keys.push_back(capital);
        }
    }
    for (size_t length : {4u, 20u, 35u}) keys.push_back(key.substr(0, length));
    keys.push_back(key + "0");
    std::string upper = key;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    keys.push_back(upper);
    return keys;
}

// The fixture's key as a copy may bring it: the line cardvane-key FILE writes, export, quotes,
// blanks, an editor's byte order mark.
std::vector<std::string> copiedKeys(const std::string& key) {
    const std::string line = "CARDVANE_NET_SECRET=" + key;
    return {" " + key,
            "\t" + key,
            key + "\n",
            line,
            line + "\n",
            "export " + line,
            "\"" + key + "\"",
            "'" + key + "'",
            "\xEF\xBB\xBF" + key,
            "\xEF\xBB\xBF" + line + "\r\n"};
}

// One line that says what to do (remedy), and nothing of what was given; a client that refused its
// setting tells each request to give it the server's key (20).
void expectOneLine(const Outcome& outcome, const std::string& given, const char* side,
                   const char* remedy) {
    EXPECT_EQ(outcome.result, 1) << side << " took " << given;
    std::vector<std::string> lines = linesOf(outcome.log);
    ASSERT_EQ(lines.size(), 1u) << side << ", " << given << ":\n" << outcome.log;
    EXPECT_NE(lines[0].find(remedy), std::string::npos) << lines[0];
    if (given.size() > 8) {
        EXPECT_EQ(outcome.log.find(given.substr(0, given.size() - 4)), std::string::npos)
            << outcome.log;
    }
    for (size_t piece = 4; piece + 8 <= sharingKey.size(); piece += 8)
        EXPECT_EQ(outcome.log.find(sharingKey.substr(piece, 8)), std::string::npos) << outcome.log;
    if (std::string(side) == "client") {
        EXPECT_EQ(outcome.request, unsigned{CARDVANE_NET_NOT_ALLOWED}) << given;
    }
}

void expectOneLineToMakeAKey(const Outcome& outcome, const std::string& given, const char* side) {
    expectOneLine(outcome, given, side, "cardvane-key");
}

} // namespace

TEST_F(NetSharing, OnlyAKeyTheLibraryMadeIsTakenAndAnythingElseIsRefusedInOneLine) {
    std::vector<std::string> refused = typedSecrets();
    for (const std::string& key : mistypedKeys(sharingKey)) refused.push_back(key);
    // The key as a copy brought it is told as such, with what to give instead.
    const std::vector<std::string> copied = copiedKeys(sharingKey);
    ASSERT_EQ(gen_net_Close(), 0);
    for (const std::string& given : refused)
        expectOneLineToMakeAKey(serverStart(given), given, "server");
    for (const std::string& given : copied)
        expectOneLine(serverStart(given), given, "server", "the key alone");
    setenv("CARDVANE_NET_SECRET", sharingKey.c_str(), 1);
    restart();
    for (const std::string& given : refused)
        expectOneLineToMakeAKey(clientStart(given, port), given, "client");
    for (const std::string& given : copied)
        expectOneLine(clientStart(given, port), given, "client", "the key alone");
    // The server heard from none of those clients.
    Peer after(port);
    EXPECT_EQ(after.greet(), bytesOf(17, "AT24C02"));
    // A first message of any other length than a key's is refused as soon as its length came.
    for (uint8_t length : {1, 24, 36, 38, 255}) {
        Peer other(port);
        other.sendRaw({0, length});
        EXPECT_EQ(other.answerWithin(200), Bytes{20}) << int(length);
    }
}

// Keys the library makes, thousands: the server starts with each, and the client gives each as its
// first message, exactly as made.
TEST_F(NetSharing, EveryKeyTheLibraryMakesIsTakenByServerAndClient) {
    ASSERT_EQ(gen_net_Close(), 0);
    int listening = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listening, 8), 0);
    ASSERT_EQ(getsockname(listening, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const int listenerPort = ntohs(address.sin_port);
    int started = 0, given = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::string key = madeKey();
        Outcome server = serverStart(key);
        started += server.result == 0 && server.log.empty();
        Outcome client = clientStart(key, listenerPort);
        int accepted = accept(listening, nullptr, nullptr);
        Bytes first(2 + 1 + key.size() + 1);
        ssize_t n = recv(accepted, first.data(), first.size(), MSG_WAITALL);
        close(accepted);
        given += client.result == 0 && client.log.empty() &&
                 Bytes(first.begin(), first.begin() + std::max<ssize_t>(n, 0)) ==
                     Peer::framed(bytesOf(2, key));
    }
    close(listening);
    EXPECT_EQ(started, 2000);
    EXPECT_EQ(given, 2000);
    setenv("CARDVANE_NET_SECRET", sharingKey.c_str(), 1);
    restart();
}

// With no key set, each side says so and how to make one.
TEST_F(NetSharing, AnUnsetKeyIsToldAndHowToMakeOne) {
    ASSERT_EQ(gen_net_Close(), 0);
    for (const char* empty : {static_cast<const char*>(nullptr), ""}) {
        if (empty)
            setenv("CARDVANE_NET_SECRET", empty, 1);
        else
            unsetenv("CARDVANE_NET_SECRET");
        for (bool server : {true, false}) {
            captureLog();
            int result = server ? gen_net_init(0, 8) : gen_netclient_init("127.0.0.1", 4100);
            Outcome outcome{result, capturedLog(), server ? 0 : requestCode()};
            gen_netclient_close();
            expectOneLineToMakeAKey(outcome, "", server ? "server" : "client");
            EXPECT_NE(outcome.log.find("CARDVANE_NET_SECRET is not set"), std::string::npos)
                << outcome.log;
        }
    }
    setenv("CARDVANE_NET_SECRET", sharingKey.c_str(), 1);
    ASSERT_EQ(gen_net_init(0, 8), 0);
    ASSERT_EQ(gen_net_Thread(1), 0);
}

// Under a hard descriptor limit too low for the door, the server says which limit holds it back
// and how high it must be. In a child process, as a lowered hard limit cannot be raised again.
TEST(NetSharingLimits, TheDescriptorNoticeNamesTheLimitAndHowHigh) {
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &original), 0);
    if (original.rlim_max != RLIM_INFINITY && original.rlim_max < 1024)
        GTEST_SKIP() << "the hard descriptor limit is under 1024";
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit low{1024, 1024};
        dup2(out[1], 2);
        netLogTakeStream();
        setenv("CARDVANE_NET_SECRET", sharingKey.c_str(), 1);
        bool started = setrlimit(RLIMIT_NOFILE, &low) == 0 && gen_net_init(0, 8) == 0 &&
                       gen_net_Thread(1) == 0;
        gen_net_Close();
        _exit(started ? 0 : 1);
    }
    close(out[1]);
    std::string log;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) log.append(buffer, n);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    ASSERT_EQ(linesOf(log).size(), 1u) << log;
    for (const char* part : {"480 connections", "hard limit of open files", "1024", "8256",
                             "ulimit -Hn", "LimitNOFILE", "96 connections a second"})
        EXPECT_NE(log.find(part), std::string::npos) << part << " in " << log;
}
