// SPDX-FileCopyrightText: The Velocor authors
// SPDX-License-Identifier: MIT

#include "app/report/OwnNames.h"
#include "app/report/Redactor.h"
#include "support/HostName.h"

#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

using namespace Velocor;

class tst_Redactor : public QObject
{
    Q_OBJECT

private slots:
    void redacts_data();
    void redacts();
    void ownNames_data();
    void ownNames();
    void sameSecretSamePlaceholder();
    void shownAgain();
    void words();
    void wordsReplaceOthers();
    void places();
    void overlapping_data();
    void overlapping();
    void spellings_data();
    void spellings();
    void knownTwice();
    void endlessLine();
    void keyBlocks_data();
    void keyBlocks();
    void longLines();
    void secretNames_data();
    void secretNames();
    void namesOfThisComputer();
    void ownHome_data();
    void ownHome();
    void linkedHome();
    void fullNames_data();
    void fullNames();
    void account();
    void hostNames_data();
    void hostNames();
};

void tst_Redactor::redacts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // empty: the same
    const auto row = [](char const* name, char const* text, char const* expected = "") {
        QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(expected);
    };
    row("mail", "from <Ada@Example.org>, bob+x@mail.example.co.uk.", "from <<mail-1>>, <mail-2>.");
    row("mail in an address", "mailto:ada%40example.org", "mailto:<mail-1>");
    row("mail with an apostrophe", "'o'hara@x.org'", "'<mail-1>'");
    row("mail beyond ASCII", "jürgen@müller.de", "<mail-1>");
    row("units of services", "user@1000.service started getty@tty1.service");
    row("no mail", "a @ b, @name, x@y");
    row("IPv4", "10.0.0.7:80, (192.168.1.255).", "<address-1>:80, (<address-2>).");
    row("addresses that all have", "127.0.0.1 ::1 0.0.0.0 255.255.255.0");
    row("versions", "Qt 5.15.8, 1.2.3.4.5, v1.2.3.4, Version 1.2.3.4, 1.2.3.456");
    row("IPv6", "2001:db8::7, [fe80::a%eth0]:80, addr:2001:db8:0:1:2:3:4:5.",
        "<address-1>, [<address-2>%eth0]:80, addr:<address-3>.");
    row("IPv6 with IPv4", "::ffff:10.0.0.7 64:ff9b::192.0.2.33", "<address-1> <address-2>");
    row("no IPv6", "14:03:02 std::vector a::b face::dead() ::x 12:30:00.007");
    row("IPv6 without digits", "fe::dead:beef", "<address-1>");
    row("too many groups", "1:2:3:4::5:6:7:8");
    row("MAC", "52:54:00:AB:cd:01, 52-54-00-ab-cd-02, 5254.00ab.cd03",
        "<hardware-1>, <hardware-2>, <hardware-3>");
    row("no MAC", "00:00:00:00:00:00 ff:ff:ff:ff:ff:ff 2026-11-22-14-03-02");
    row("fingerprint", "16:27:ac:a5:76:28:2d:36:63:1b:56:4d:eb:df:a6:48");
    row("home folders",
        "/home/ada/x.cfg file:///Users/ada, C:\\Users\\Eve\\x \"C:\\\\Users\\\\Eve\\\\\"",
        "<home-1>/x.cfg file://<home-2>, <home-3>\\x \"<home-4>\\\\\"");
    row("home folder in an address", "file=%2Fhome%2Fbob%2Fx", "file=<home-1>%2Fx");
    row("JWT", "x eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0In0.dBjftJeZ4CVP-mB92K27uhbUJU1p y",
        "x <token-1> y");
    row("known starts", "ghp_0123456789abcdefABCDEF0123456789abcd AKIAIOSFODNN7EXAMPLE",
        "<token-1> <token-2>");
    row("token", "token=7f3a9c1e, \"api_key\": \"Zx81Qw\\/Rt5\"",
        "token=<token-1>, \"api_key\": \"<token-2>\"");
    row("longest word", "token=abcdefghijklmnopqrst");
    row("longer than a word", "token=abcdefghijklmnopqrstu", "token=<token-1>");
    row("token as an element", "<accessToken>a81f9c3e77</accessToken>",
        "<accessToken><token-1></accessToken>");
    row("authorization", "Authorization: Bearer abc", "Authorization: Bearer <token-1>");
    row("cookie", "Set-Cookie: sid=x; Path=/\nnext", "Set-Cookie: <token-1>\nnext");
    row("random after a word", "key 5f2b9c8d7e6a5b4c3d2e, session=Ab9dEf7hIj5kLm3nOp1q",
        "key <token-1>, session=<token-2>");
    row("no token", "unexpected token: identifier, key=MainWindow, keys: 12, key pressed");
    row("hashes", "commit 5f2b9c8d7e6a5b4c3d2e1f0a9b8c7d6e5f4a3b2c, "
                  "550e8400-e29b-11d4-a716-446655440000");
    row("password", "password=hunter2 pwd: \"a b'c\" passphrase='x y'",
        "password=<password-1> pwd: \"<password-2>\" passphrase='<password-3>'");
    row("password as an element", "<arg key=\"password\">a &amp; b</arg>",
        "<arg key=\"password\"><password-1></arg>");
    row("password in JSON in a text", "{\\\"password\\\":\\\"p w\\\",\\\"x\\\":1}",
        "{\\\"password\\\":\\\"<password-1>\\\",\\\"x\\\":1}");
    row("password in a query", "?password=a&b=c", "?password=<password-1>&b=c");
    row("password as an argument", "--db-password x1 -v", "--db-password <password-1> -v");
    row("quoted password as an argument", "--password \"a b\" --token='c d'",
        "--password \"<password-1>\" --token='<password-2>'");
    row("password of a client", "mysql -u ada -phunter2 shop; mysqldump --opt -p'a b'",
        "mysql -u ada -p<password-1> shop; mysqldump --opt -p'<password-2>'");
    row("password of sshpass", "sshpass -p s3cret ssh host", "sshpass -p <password-1> ssh host");
    row("no password of a client", "ssh -p22 host, mkdir -pv x, mysql -P3306 -p");
    row("quoted password after a blank", "password \"a b\", the password is 'c'",
        "password \"<password-1>\", the password is '<password-2>'");
    row("encoded assignment", "next=%2Fx%3Fpassword%3Dhunter2%26token%3Da81f9c3e77%26b",
        "next=%2Fx%3Fpassword%3D<password-1>%26token%3D<token-1>%26b");
    row("Basic without a header", "sent Basic YWRhOmh1bnRlcjI= and basic authentication",
        "sent Basic <token-1> and basic authentication");
    row("other languages", "Passwort: geheim, Kennwort=x1",
        "Passwort: <password-1> Kennwort=<password-2>");
    row("PIN", "pin: 4711, PIN=\"081500\", pin: A7, spin: 4711, pins=1234",
        "pin: <password-1>, PIN=\"<password-2>\", pin: A7, spin: 4711, pins=1234");
    row("password as another attribute", "<item name=\"dbPassword\" value=\"a &amp; b\"/>",
        "<item name=\"dbPassword\" value=\"<password-1>\"/>");
    row("text after an empty element", "<item name=\"password\" value=\"x1\"/> next",
        "<item name=\"password\" value=\"<password-1>\"/> next");
    row("password before its name", "<item value='x1' name='password'/>",
        "<item value='<password-1>' name='password'/>");
    row("password as a member", "{\"name\":\"password\",\"value\":\"x1\"}",
        "{\"name\":\"password\",\"value\":\"<password-1>\"}");
    row("password as an attribute", "<item name=\"x\" password=x1><item password='x2'/>",
        "<item name=\"x\" password=<password-1>><item password='<password-2>'/>");
    row("token as another attribute", "<item name=\"apiKey\" value=\"a81f9c3e77\"/>",
        "<item name=\"apiKey\" value=\"<token-1>\"/>");
    row("known start with a long rest",
        "AIzaSyA1234567890abcdefghijklmnopqrstuvwx AKIAIOSFODNN7EXAMPLEX", "<token-1> <token-2>");
    row("no password elsewhere", "<item name=\"columns\" value=\"12\"/> <item name=\"password\"/>"
                                 " <item name=\"x\" value=\"12\"/> name=password value");
    row("no password", "password accepted, password=(null), password: ****, passwordLength=8");
    row("password in an address", "https://bob:p@ss:w0rd@example.org/x and ftp://:pw@h",
        "https://bob:<password-1>@example.org/x and ftp://:<password-2>@h");
    row("address without a password", "https://example.org:80/@x?a=b");
}

void tst_Redactor::redacts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    Redactor redactor;
    QCOMPARE(redactor.Redact(text).text, expected.isEmpty() ? text : expected);
}

void tst_Redactor::ownNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // empty: the same
    const auto row = [](char const* name, char const* text, char const* expected = "") {
        QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(expected);
    };
    row("user", "ada Ada ADA /tmp/ada-1/ada_x",
        "<user-1> <user-1> <user-1> /tmp/<user-1>-1/<user-1>_x");
    row("part of a word", "adamant canada ada1");
    row("host", "lab7: Lab7.example.org", "<host-1>: <host-1>.example.org");
    row("home", "/home/åke b/x (/home/åke b)", "<home>/x (<home>)");
    row("home called home", "/data/home/x.cfg (/data/home), /home/ada/x, /data2/home/ada",
        "<home-1>/x.cfg (<home-1>), <home-2>/x, /data2<home-2>");
    row("home in an address", "file:///home/%C3%A5ke%20b/x", "file://<home>/x");
    row("home, all of it encoded", "%2Fhome%2F%C3%A5ke%20b", "<home>");
    row("home in a settings file", "/home/\\u00e5ke b/x", "<home>/x");
    row("home in JSON", "\\/home\\/åke b\\/x", "<home>\\/x");
    row("home in the wrong encoding", "/home/Ã¥ke b/x", "<home>/x");
    row("full name", "Zoë Lovelace, Lovelace; love lace", "<name-1>, <name-2>; love lace");
    row("full name in XML", "Ada &amp; Co", "<name-1>");
    row("characters that Latin-1 lacks", "?ukasz Łukasz", "<user-1> <user-1>");
}

void tst_Redactor::ownNames()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    Redactor redactor;
    redactor.AddSecret(SecretKind::HomeFolder, QString::fromUtf8("/home/åke b"));
    redactor.AddSecret(SecretKind::HomeFolder, "/data/home");
    redactor.AddSecret(SecretKind::UserName, "ada");
    redactor.AddSecret(SecretKind::UserName, QString::fromUtf8("Łukasz"));
    redactor.AddSecret(SecretKind::HostName, "lab7");
    redactor.AddSecret(SecretKind::FullName, QString::fromUtf8("Zoë Lovelace"));
    redactor.AddSecret(SecretKind::FullName, "Lovelace", true);
    redactor.AddSecret(SecretKind::FullName, "Ada & Co");
    QCOMPARE(redactor.Redact(text).text, expected.isEmpty() ? text : expected);
}

// Also in another text, in another spelling, and after others.
void tst_Redactor::sameSecretSamePlaceholder()
{
    Redactor redactor;
    redactor.AddSecret(SecretKind::UserName, "ada");
    QCOMPARE(redactor.Redact("Ada a@x.org b@x.org 52:54:00:ab:cd:01").text,
             QString("<user-1> <mail-1> <mail-2> <hardware-1>"));
    QCOMPARE(redactor.Redact("c@x.org B@X.ORG a%40x.org 52-54-00-AB-CD-01 ada").text,
             QString("<mail-3> <mail-2> <mail-1> <hardware-1> <user-1>"));
    QCOMPARE(redactor.Redact("5254.00ab.cd01 /home/ada/x %2Fhome%2Fada").text,
             QString("<hardware-1> <home-1>/x <home-1>"));
    QCOMPARE(redactor.count(), 6);
    QCOMPARE(redactor.Original(1), QString("a@x.org"));
    QCOMPARE(redactor.Placeholder(1), QString("<mail-1>"));
    QCOMPARE(int(redactor.Kind(1)), int(SecretKind::MailAddress));
    QCOMPARE(redactor.Redact("password=Secret password=secret").text,
             QString("password=<password-1> password=<password-2>"));
}

void tst_Redactor::shownAgain()
{
    Redactor redactor;
    QCOMPARE(redactor.Redact("a@x.org b@x.org").text, QString("<mail-1> <mail-2>"));
    redactor.SetShown(0, true);
    const Redactor::Text text = redactor.Redact("b@x.org A@x.org");
    QCOMPARE(text.text, QString("<mail-2> A@x.org"));
    QCOMPARE(text.places.size(), size_t(2));
    QCOMPARE(text.places[1].secret, 0);
    QCOMPARE(text.text.mid(text.places[1].start, text.places[1].length), QString("A@x.org"));
    redactor.SetShown(0, false);
    QCOMPARE(redactor.Redact("a@x.org").text, QString("<mail-1>"));
}

void tst_Redactor::words()
{
    Redactor redactor;
    redactor.SetWords({" Blue Moon ", "x", "a+b", ""});
    QCOMPARE(redactor.Redact("x bluemoon blue moons a+b").text,
             QString("x bluemoon <word-1>s <word-2>"));
    redactor.SetWords({"a+b"});
    QCOMPARE(redactor.Redact("a+b blue moon").text, QString("<word-2> blue moon"));
    redactor.SetWords({});
    QCOMPARE(redactor.Redact("a+b blue moon").text, QString("a+b blue moon"));
}

// Those of before are neither found nor remembered as spellings of others.
void tst_Redactor::wordsReplaceOthers()
{
    Redactor redactor;
    redactor.SetWords({"R&"});
    QCOMPARE(redactor.Redact("R&amp;x R&").text, QString("<word-1>x <word-1>"));
    redactor.SetWords({"R&amp;"});
    QCOMPARE(redactor.Redact("R&amp; R&").text, QString("<word-2> R&"));
    redactor.SetWords({"ab"});
    QCOMPARE(redactor.Redact("ab R&amp;").text, QString("<word-3> R&amp;"));
}

// Where two overlap, both are replaced as one.
void tst_Redactor::places()
{
    Redactor redactor;
    redactor.AddSecret(SecretKind::UserName, "ada");
    redactor.SetWords({"org/x"});
    const Redactor::Text text = redactor.Redact("1 ada@y.org/x, /home/ada/y ada");
    QCOMPARE(text.text, QString("1 <mail-1>, <home-1>/y <user-1>"));
    QCOMPARE(redactor.Original(0), QString("ada@y.org/x"));
    QStringList placed;
    for (Redactor::Place const& place : text.places)
        placed.append(text.text.mid(place.start, place.length));
    QCOMPARE(placed, QStringList({"<mail-1>", "<home-1>", "<user-1>"}));
}

void tst_Redactor::overlapping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("neighbors") << "onetwo"
                               << "<word-1><word-2>";
    QTest::newRow("the first is longer") << "bob@y.org/x"
                                         << "<mail-1>";
    QTest::newRow("equally long, the first counts") << "ab-cd-ef"
                                                    << "<word-1>";
    QTest::newRow("equally long, the second counts") << "ef-cd-ef-gh"
                                                     << "<word-1>";
}

void tst_Redactor::overlapping()
{
    QFETCH(QString, text);
    Redactor redactor;
    redactor.AddSecret(SecretKind::UserName, "cd-ef");
    redactor.AddSecret(SecretKind::UserName, "ef-cd");
    redactor.SetWords({"one", "two", "org/x", "ab-cd", "ef-gh", "cd-ef-gh"});
    QTEST(redactor.Redact(text).text, "expected");
}

void tst_Redactor::spellings_data()
{
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("text");
    QTest::newRow("blank in a settings file") << QString::fromUtf8("ö x") << "\\u00f6\\u0020x";
    QTest::newRow("first and last character that a settings file has")
        << QString::fromUtf8("ö!~") << "\\u00f6!~";
    QTest::newRow("character that a settings file lacks") << QString(QChar(0x7f)) + "x"
                                                          << "\\u007fx";
    QTest::newRow("backslash in JSON") << "LAB\\ada"
                                       << "LAB\\\\ada";
    QTest::newRow("two letters") << "jo"
                                 << "jo";
}

void tst_Redactor::spellings()
{
    QFETCH(QString, secret);
    QFETCH(QString, text);
    Redactor redactor;
    redactor.AddSecret(SecretKind::UserName, secret);
    QCOMPARE(redactor.Redact(text).text, QString("<user-1>"));
}

// Once as something else or in any case.
void tst_Redactor::knownTwice()
{
    Redactor redactor;
    redactor.AddSecret(SecretKind::HostName, "ada");
    redactor.AddSecret(SecretKind::UserName, "ada");
    redactor.AddSecret(SecretKind::FullName, "Will", true);
    redactor.AddSecret(SecretKind::FullName, "Will");
    redactor.AddSecret(SecretKind::HomeFolder, "/srv/ada");
    QCOMPARE(redactor.Redact("ada will /srv/ada").text, QString("<user-1> <name-1> <home>"));
}

// From the last match on, lines that a search cannot get through are secrets as a whole.
void tst_Redactor::endlessLine()
{
    const QString endless = QString(100, 'a') + "c\n";
    const QString text = "x ok\n" + endless + "ok\nx";
    std::vector<SecretFinder::Place> places;
    SecretFinder::FindMatches(text, QRegularExpression("(?:a+)+b|x"), SecretKind::Token, nullptr,
                              places);
    QStringList found;
    for (SecretFinder::Place const& place : places)
        found.append(text.mid(place.start, place.length));
    QCOMPARE(found, QStringList({"x", " ok\n", endless, "x"}));
    places.clear();
    SecretFinder::FindMatches("\n" + endless + "x", QRegularExpression("(?:a+)+b|x"),
                              SecretKind::Token, nullptr, places);
    QCOMPARE(places.size(), size_t(3));
    QCOMPARE(places[0].length, 1);
    places.clear();
    SecretFinder::FindMatches(endless.trimmed(), QRegularExpression("(?:a+)+b|x"),
                              SecretKind::Token, nullptr, places);
    QCOMPARE(places.size(), size_t(1));
    QCOMPARE(places[0].length, int(endless.size()) - 1);
}

void tst_Redactor::keyBlocks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const auto row = [](char const* name, QString const& text, char const* expected) {
        QTest::newRow(name) << text << QString(expected);
    };
    const QString begin = "-----BEGIN RSA PRIVATE KEY-----";
    const QString end = "-----END RSA PRIVATE KEY-----";
    const QString line = "MIIEowIBAAKCAQEAx7Zq3n0pLk9SdfGhJk12lQwErTyUiOpAsDfGhJkLzXcVbN1m";
    row("whole", "a\n" + begin + "\n" + line + "\n" + line + "\n" + end + "\nb", "a\n<key-1>\nb");
    row("with stamps", begin + "\n14:03 " + line + "\n14:03 " + end + "\nb", "<key-1>\nb");
    row("on one line", "x=" + begin + "\\n" + line + "\\n" + end + " b", "x=<key-1> b");
    row("without its end", begin + "\n" + line + "\nthe rest", "<key-1>\nthe rest");
    row("two, the first without its end", begin + "\n" + line + "\nc\n" + begin + "\n" + end,
        "<key-1>\nc\n<key-2>");
    row("without its beginning", line + "\n" + line.toLower() + "\nb",
        qPrintable("<key-1>\n" + line.toLower() + "\nb"));
    const QString longest(64 * 1024 - end.size(), '.');
    row("longest", begin + longest + end, "<key-1>");
    row("too long", begin + longest + "." + end, qPrintable("<key-1>" + longest + "." + end));
    row("public", "-----BEGIN PUBLIC KEY-----\nx", "-----BEGIN PUBLIC KEY-----\nx");
}

void tst_Redactor::keyBlocks()
{
    QFETCH(QString, text);
    Redactor redactor;
    QTEST(redactor.Redact(text).text, "expected");
}

// None takes so long that nobody would wait, and what is at their ends is found.
void tst_Redactor::longLines()
{
    for (char const* part : {"a",
                             "1",
                             "a.",
                             "1.",
                             "a:",
                             "0:",
                             "%40",
                             "@",
                             "://",
                             ":",
                             "/home/",
                             "-",
                             "password",
                             "password ",
                             "token=",
                             "key ",
                             "mysql ",
                             "mysql -p ",
                             "name=\"password\" ",
                             "value=\"a\" ",
                             "value=",
                             "basic ",
                             "<",
                             "\"",
                             "\\",
                             "-----BEGIN "}) {
        Redactor redactor;
        const QString text = QString(part).repeated(100000 / int(qstrlen(part))) + " b@x.org";
        QVERIFY2(redactor.Redact(text).text.size() > 99990, part); // not the line instead
        QVERIFY2(!redactor.Redact(text).text.contains("b@x.org"), part);
    }
}

void tst_Redactor::secretNames_data()
{
    QTest::addColumn<bool>("expected");
    for (char const* name : {"password", "DbPassword2", "pwd", "accessToken", "api-key", "api_key",
                             "clientSecret", "key", "proxy.auth", "pin", "credentials"})
        QTest::newRow(name) << true;
    for (char const* name : {"passwordLength", "keys", "monkey", "hotkey", "spin", "author",
                             "tokenizer", "columns", "MainWindow", "passenger"})
        QTest::newRow(name) << false;
}

void tst_Redactor::secretNames()
{
    QTEST(SecretFinder::IsSecretName(QTest::currentDataTag()), "expected");
}

void tst_Redactor::namesOfThisComputer()
{
    qputenv("HOME", "/srv/home folder");
    qputenv("USER", "quentin");
    qputenv("LOGNAME", "root");
    qputenv("SUDO_USER", "ada");
    Redactor redactor;
    OwnNames::AddTo(redactor);
    QCOMPARE(redactor.Redact("quentin root ada").text, QString("<user-1> root <user-2>"));
    QCOMPARE(redactor.Redact("/srv/home folder/x").text, QString("<home>/x"));
    QVERIFY(OwnNames::IsCommon("Localhost") && !OwnNames::IsCommon("lab7"));
}

void tst_Redactor::ownHome_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("expected"); // of a file in it
    QTest::newRow("a user's") << "/srv/ada"
                              << "<home>/x";
    QTest::newRow("a service's") << "/srv"
                                 << "/srv/x";
    QTest::newRow("none") << "/"
                          << "//x";
}

void tst_Redactor::ownHome()
{
    QFETCH(QString, home);
    qputenv("HOME", QFile::encodeName(home));
    Redactor redactor;
    OwnNames::AddTo(redactor);
    QTEST(redactor.Redact(home + "/x").text, "expected");
}

void tst_Redactor::linkedHome()
{
    const QTemporaryDir folder;
    const QString real = QFileInfo(folder.path()).canonicalFilePath() + "/real";
    QVERIFY(QDir().mkpath(real));
    QVERIFY(QFile::link(real, folder.filePath("link")));
    qputenv("HOME", QFile::encodeName(folder.filePath("link")));
    Redactor redactor;
    OwnNames::AddTo(redactor);
    QCOMPARE(redactor.Redact(folder.filePath("link/x")).text, QString("<home>/x"));
    QCOMPARE(redactor.Redact(real + "/x").text, QString("<home-1>/x"));
}

void tst_Redactor::fullNames_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const auto row = [](char const* name, char const* entry, char const* text,
                        char const* expected) {
        QTest::newRow(name) << QString(entry) << QString(text) << QString(expected);
    };
    row("whole", "Ada Lovelace,Room 5", "ada lovelace", "<name-1>");
    row("parts", "Ada Lovelace,Room 5", "Lovelace, Ada", "<name-1>, <name-2>");
    row("parts in another case", "Will Root", "will root", "<name-1>");
    row("a part in another case", "Will Lovelace", "will", "will");
    row("a short part", "Jo Lovelace", "Jo Lovelace Jo", "<name-1> Jo");
    row("a part that many have", "Guest Lovelace", "Guest", "Guest");
    row("one that many have", "root", "root", "root");
    row("what is not the name", "Ada Lovelace,Room 5", "Room 5", "Room 5");
    row("with spaces around it", " Ada Lovelace ,", "Ada Lovelace", "<name-1>");
}

void tst_Redactor::fullNames()
{
    QFETCH(QString, entry);
    QFETCH(QString, text);
    Redactor redactor;
    OwnNames::AddFullName(redactor, entry);
    QTEST(redactor.Redact(text).text, "expected");
}

// Of a user who is in no variable.
void tst_Redactor::account()
{
    if (geteuid() != 0)
        QSKIP("only the administrator can become another user");
    passwd const* found = nullptr;
    setpwent();
    do
        found = getpwent();
    while (found && (found->pw_uid == 0 || OwnNames::IsCommon(found->pw_name) ||
                     QByteArray(found->pw_gecos).size() < 3 ||
                     QByteArray(found->pw_gecos).startsWith(found->pw_name) ||
                     QByteArray(found->pw_dir) == "/"));
    if (!found)
        QSKIP("there is no other user");
    const uid_t uid = found->pw_uid;
    const QString user = found->pw_name;
    const QString name = QString::fromUtf8(found->pw_gecos).section(',', 0, 0);
    endpwent();

    for (char const* variable : {"USER", "LOGNAME", "SUDO_USER"})
        qunsetenv(variable);
    qputenv("HOME", "/");
    Redactor redactor;
    QCOMPARE(setreuid(uid, uid_t(-1)), 0);
    OwnNames::AddTo(redactor);
    QCOMPARE(setreuid(0, uid_t(-1)), 0);
    QCOMPARE(redactor.Redact(user + "!").text, QString("<user-1>!"));
    QCOMPARE(redactor.Redact(name + "!").text, QString("<name-1>!"));
    OwnNames::AddTo(redactor);
    passwd const* root = getpwuid(0);
    if (root && QByteArray(root->pw_dir) != "/")
        QVERIFY(redactor.Redact(QString(root->pw_dir) + "/x").text.startsWith("<home"));
}

void tst_Redactor::hostNames_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("short") << QByteArray("lab7") << "lab7: x"
                           << "<host-1>: x";
    QTest::newRow("in a domain") << QByteArray("lab7.x.org") << "lab7: lab7.x.org, x.org"
                                 << "<host-1>: <host-2>, x.org";
    QTest::newRow("one that many have") << QByteArray("localhost") << "localhost"
                                        << "localhost";
}

void tst_Redactor::hostNames()
{
    QFETCH(QByteArray, host);
    QFETCH(QString, text);
    if (!HostName::set(host))
        QSKIP("only the administrator can give this process another name of the computer");
    Redactor redactor;
    OwnNames::AddTo(redactor);
    QTEST(redactor.Redact(text).text, "expected");
}

QTEST_GUILESS_MAIN(tst_Redactor)
#include "tst_Redactor.moc"
