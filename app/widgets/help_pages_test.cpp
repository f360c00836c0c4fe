// The shipped help pages have a topic of their own for every help-context id of the main
// window's menus and of the editors, in both languages; the Chinese page reads as Chinese.

#include "app/widgets/main_window_texts.h"
#include "platform/resource_paths.h"
#include "platform/widgets/help_viewer.h"
#include "platform/widgets/ui_text.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace corvane;

class HelpPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyContextHasItsTopic()
    {
        QList<int> ids{0, 3100, 3102, 3103, 3104, 3105, 3106, 3107, 3109, 3200, 3400, 3500, 3600, 3700, 3800};
        for (const app::mainwindow::MenuEntry& entry : app::mainwindow::kMenuTable) {
            if (entry.helpContext) {
                ids << entry.helpContext;
            }
        }
        for (const model::Language language : {model::Language::English, model::Language::Chinese}) {
            QFile page(platform::toQString(platform::helpPage(platform::resourceFolder(), language)));
            QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
            const QSet<int> anchors = platform::helpAnchors(QString::fromUtf8(page.readAll()));
            for (int id : ids) {
                QVERIFY2(anchors.contains(id),
                         qPrintable(page.fileName() + QStringLiteral(": ") + QString::number(id)));
            }
        }
    }

    // A line break in the HTML between two Chinese characters shows as a blank in the middle of a
    // sentence ("会提示检查 连接"): the page keeps each paragraph on one line.
    void chineseTextHasNoBlankBetweenChineseCharacters()
    {
        QFile page(platform::toQString(platform::helpPage(platform::resourceFolder(), model::Language::Chinese)));
        QVERIFY(page.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(page.readAll());
        text.remove(QRegularExpression(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption));
        // A block ends a sentence; text-level tags (<a>, <i>, <b>) sit inside one.
        text.replace(QRegularExpression(QStringLiteral("</?(?!a\\b|i\\b|b\\b)[a-z0-9]+[^>]*>")), QStringLiteral("|"));
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        // Han characters, CJK punctuation and full-width forms.
        const QString chinese = QStringLiteral("[\\p{Han}\\x{3000}-\\x{303F}\\x{FF00}-\\x{FFEF}\\x{2018}-\\x{201D}]");
        const QRegularExpression blank(chinese + QStringLiteral("\\s+") + chinese);
        QVERIFY(blank.isValid());
        const QRegularExpressionMatch found = blank.match(text);
        QVERIFY2(!found.hasMatch(), qPrintable(QStringLiteral("a blank in \"") +
                                              text.mid(std::max<qsizetype>(0, found.capturedStart() - 8), 24) +
                                              QStringLiteral("\"")));
        // The virtual radio by the name the program gives it.
        QVERIFY(text.contains(platform::qtText(app::mainwindow::kVirtualPortName, model::Language::Chinese)));
        QVERIFY(!text.contains(QStringLiteral("virtual radio")));
    }
};

QTEST_GUILESS_MAIN(HelpPagesTest)
#include "help_pages_test.moc"
