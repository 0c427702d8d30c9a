#include <QTest>

class tst_learn1 : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(tst_learn1)
#include "tst_learn1.moc"
