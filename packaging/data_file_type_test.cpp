// The data file's MIME type as the desktop's MIME database tells it from our package: Corvane's
// files (either model code, any name) are ours, other files are not, whatever their extension.
// The package is read by Qt's own shared-MIME reader from a data folder put before the system's.

#include "platform/resource_paths.h"
#include "testsupport/qt/isolated_user_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;

namespace {

// The type name the package defines; each row checks whether the detected type has this name.
const QString kDataType = QStringLiteral("application/x-corvane-data");
// Byte positions in the template: toldByContent_data overwrites five bytes at the first and one
// byte at the second to build variants.
constexpr int kModelCodeOffset = 994;
constexpr int kBandIndexOffset = 999;

QByteArray templateBytes(int band)
{
    QFile file(platform::toQString(platform::resourceFolder() / ("Z740E_" + std::to_string(band) + ".dat")));
    // An unopened template yields an empty array. toldByContent checks the band-2 size first, so a
    // missing resource fails there rather than as a wrong type.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class DataFileTypeTest : public QObject
{
    Q_OBJECT

public:
    explicit DataFileTypeTest(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {}

private slots:
    void initTestCase()
    {
        QVERIFY(QDir(m_dataFolder).mkpath(QStringLiteral("mime/packages")));
        // mime/packages under a data folder is where the shared-MIME reader looks for package
        // files.
        QVERIFY(QFile::copy(QStringLiteral(CORVANE_MIME_PACKAGE),
                            m_dataFolder + QStringLiteral("/mime/packages/corvane.xml")));
        // Fails here when the package was not found or does not define the type.
        QVERIFY(QMimeDatabase().mimeTypeForName(kDataType).isValid());
    }

    void toldByContent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ours");

        const QByteArray file = templateBytes(2);
        QByteArray otherVersion = file;
        // A five-character string replaces five bytes, so the size stays the same and each variant
        // differs from the template only at those bytes.
        otherVersion.replace(kModelCodeOffset, 5, "Z740F");
        QByteArray otherModel = file;
        otherModel.replace(kModelCodeOffset, 5, "Z750E");
        QByteArray badBand = file;
        badBand[kBandIndexOffset] = 3;
        QByteArray tooManyChannels = file;
        tooManyChannels[0] = 0x40;

        QTest::newRow("band 0 template") << "radio1.dat" << templateBytes(0) << true;
        QTest::newRow("band 1 template") << "radio1.dat" << templateBytes(1) << true;
        QTest::newRow("band 2 template") << "radio1.dat" << file << true;
        QTest::newRow("V200 file") << "old.dat" << otherVersion << true;
        QTest::newRow("any name") << "radio1.bin" << file << true;
        // The same content under another extension or none must still be recognized, so the name
        // does not decide.
        QTest::newRow("no extension") << "radio1" << file << true;
        QTest::newRow("another model") << "radio1.dat" << otherModel << false;
        QTest::newRow("band out of range") << "radio1.dat" << badBand << false;
        QTest::newRow("channel count out of range") << "radio1.dat" << tooManyChannels << false;
        // This row has the template's length and a single repeated byte, so the size alone cannot
        // make a file match.
        QTest::newRow("other binary .dat") << "game.dat" << QByteArray(2019, '\x5a') << false;
        QTest::newRow("text .dat") << "notes.dat" << QByteArray("temperature;12.5\n") << false;
        QTest::newRow("empty .dat") << "empty.dat" << QByteArray() << false;
    }

    void toldByContent()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ours);
        // The band-2 template must be 2019 bytes, the length the "other binary .dat" row copies.
        QVERIFY(templateBytes(2).size() == 2019);

        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        // mimeTypeForFile looks at both the name and the content, and the rows expect content to
        // decide.
        const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
        QCOMPARE(type.name() == kDataType, ours);
    }

private:
    QString m_dataFolder;
};

int main(int argc, char* argv[])
{
    const testing::IsolatedUserFolders userFolders;
    // The MIME database is read from the data folders the first time it is used.
    const QTemporaryDir dataFolder;
    const QByteArray systemFolders = qgetenv("XDG_DATA_DIRS");
    // Puts the temporary folder first in XDG_DATA_DIRS and keeps the system folders after it, or
    // the spec's default list when the variable is unset. This must happen before QCoreApplication
    // and before any MIME lookup.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(dataFolder.path()) + ':' +
                                 (systemFolders.isEmpty() ? QByteArray("/usr/local/share:/usr/share")
                                                          : systemFolders));
    QCoreApplication application(argc, argv);
    DataFileTypeTest test(dataFolder.path());
    return QTest::qExec(&test, argc, argv);
}

#include "data_file_type_test.moc"
