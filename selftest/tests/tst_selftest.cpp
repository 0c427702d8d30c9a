#include <QTest>

class tst_selftest : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(tst_selftest)
#include "tst_selftest.moc"
