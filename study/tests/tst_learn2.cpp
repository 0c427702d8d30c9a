#include <QTest>

class tst_learn2 : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(tst_learn2)
#include "tst_learn2.moc"
