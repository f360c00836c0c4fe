// File names as bytes through Qt: arguments round-trip exactly, and a name a file dialog could
// only show with U+FFFD is found again on the disk.

#include "platform/native_path.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

using namespace corvane;

namespace {

const std::string kGbk = "\xB5\xE7\xCC\xA8"; // "电台" in GBK: not UTF-8

} // namespace

class NativePathTest : public QObject
{
    Q_OBJECT

private slots:
    void argumentsKeepTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << QByteArray("/tmp/radio1.dat");
        QTest::newRow("UTF-8 Chinese") << QByteArray("/d/\xE7\x94\xB5\xE5\x8F\xB0.dat");
        QTest::newRow("four-byte UTF-8") << QByteArray("\xF0\x9F\x93\xBB.dat");
        QTest::newRow("GBK") << QByteArray::fromStdString("/share/" + kGbk + ".dat");
        QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF"
                                                      "b");
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80");
        QTest::newRow("cut sequence at the end") << QByteArray("x\xE7\x94");
    }
    void argumentsKeepTheirBytes()
    {
        QFETCH(QByteArray, bytes);
        const QString argument = platform::argumentFromNative(bytes.toStdString());
        QCOMPARE(QByteArray::fromStdString(platform::pathFromArgument(argument).native()), bytes);
        if (QString::fromUtf8(bytes).toUtf8() == bytes) {
            QCOMPARE(argument, QString::fromUtf8(bytes)); // text stays text
        }
    }

    void argumentsSkipTheProgramName()
    {
        const char* argv[] = {"corvane-cli", "dump", "\xB5\xE7.dat"};
        const QStringList arguments = platform::argumentsFromNative(3, argv);
        QCOMPARE(arguments.size(), 2);
        QCOMPARE(arguments.first(), QStringLiteral("dump"));
        QCOMPARE(platform::pathFromArgument(arguments.last()).native(), std::string("\xB5\xE7.dat"));
    }

    void dialogNamesAreFoundOnTheDisk()
    {
        QTemporaryDir scratch;
        const std::filesystem::path root = scratch.path().toStdString();
        const std::filesystem::path folder = root / kGbk;
        std::filesystem::create_directory(folder);
        std::ofstream(folder / (kGbk + ".dat")) << "x";
        // What Qt makes of the name: the file dialog's answer.
        auto shown = [](const std::filesystem::path& path) {
            return QFile::decodeName(QByteArray::fromStdString(path.native()));
        };

        QCOMPARE(platform::nativePath(shown(folder / (kGbk + ".dat"))), folder / (kGbk + ".dat"));
        // A new file in such a folder: the folder is found, the typed name kept.
        QCOMPARE(platform::nativePath(shown(folder) + QStringLiteral("/新.dat")),
                 folder / "\xE6\x96\xB0.dat");
        // Two names that show alike cannot be told apart: the text stays as it is (and is not found).
        std::ofstream(root / "\xB5.dat") << "a";
        std::ofstream(root / "\xB6.dat") << "b";
        QVERIFY(!std::filesystem::exists(platform::nativePath(shown(root / "\xB5.dat"))));
        std::filesystem::remove_all(root);
    }
};

QTEST_GUILESS_MAIN(NativePathTest)
#include "native_path_test.moc"
