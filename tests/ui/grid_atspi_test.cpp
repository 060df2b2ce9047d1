// The grid as a screen reader meets it on the desktop's accessibility bus (AT-SPI): what Orca
// asks of the table travels through the toolkit's bridge, not through our interfaces directly.
// Run by tools/run-on-atspi-bus.sh on a virtual display with a bus of its own.

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QRegularExpression>
#include <QtTest>
#include <optional>
#include <string>

#include "project/columns.h"
#include "tests/ui/dialog_fixture.h"
#include "tests/ui/grid_fixture.h"

namespace {

/// An object on the accessibility bus: the bus name of its application and its path.
struct BusObject {
    QString service;
    QString path;
};

/// AT-SPI's role of a table.
constexpr uint kAtspiRoleTable = 55;

/// A client of the accessibility bus, on a connection of its own. Its calls wait with the event
/// loop running, since the bridge that answers lives in this same process.
class AtspiClient {
public:
    AtspiClient() {
        const QDBusMessage reply =
            QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
                "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            bus_ = QDBusConnection::connectToBus(reply.arguments().front().toString(),
                                                 QStringLiteral("atspi-client"));
        }
    }
    ~AtspiClient() { QDBusConnection::disconnectFromBus(QStringLiteral("atspi-client")); }
    AtspiClient(const AtspiClient&) = delete;
    AtspiClient& operator=(const AtspiClient&) = delete;

    bool IsConnected() const { return bus_.has_value() && bus_->isConnected(); }

    /// The reply's arguments; none when the call failed or got no answer in time.
    QList<QVariant> Call(const BusObject& object, const QString& interface, const QString& method,
                         const QList<QVariant>& arguments = {}) const {
        QDBusMessage message =
            QDBusMessage::createMethodCall(object.service, object.path, interface, method);
        message.setArguments(arguments);
        QDBusPendingCall pending = bus_->asyncCall(message);
        if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 5000) || pending.isError()) {
            return {};
        }
        return pending.reply().arguments();
    }
    QVariant Property(const BusObject& object, const QString& interface,
                      const QString& name) const {
        const QList<QVariant> reply =
            Call(object, "org.freedesktop.DBus.Properties", "Get", {interface, name});
        return reply.isEmpty() ? QVariant() : qvariant_cast<QDBusVariant>(reply.front()).variant();
    }
    /// The object a reply of type (so) names.
    static BusObject ObjectIn(const QVariant& reply) {
        return Read(qvariant_cast<QDBusArgument>(reply));
    }
    std::vector<BusObject> Children(const BusObject& object) const {
        const QList<QVariant> reply = Call(object, "org.a11y.atspi.Accessible", "GetChildren");
        std::vector<BusObject> children;
        if (reply.isEmpty()) {
            return children;
        }
        const QDBusArgument argument = qvariant_cast<QDBusArgument>(reply.front());
        argument.beginArray();
        while (!argument.atEnd()) {
            children.push_back(Read(argument));
        }
        argument.endArray();
        return children;
    }
    /// The first table below the desktop's root, as a screen reader walks to it.
    std::optional<BusObject> FindTable() const {
        std::vector<BusObject> toVisit =
            Children({"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"});
        for (std::size_t next = 0; next < toVisit.size() && next < 200; ++next) {
            const BusObject object = toVisit[next];
            const QList<QVariant> role = Call(object, "org.a11y.atspi.Accessible", "GetRole");
            if (!role.isEmpty() && role.front().toUInt() == kAtspiRoleTable) {
                return object;
            }
            for (const BusObject& child : Children(object)) {
                toVisit.push_back(child);
            }
        }
        return std::nullopt;
    }

private:
    /// An (so) structure: an object's bus name and path.
    static BusObject Read(const QDBusArgument& argument) {
        BusObject object;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> object.service >> path;
        argument.endStructure();
        object.path = path.path();
        return object;
    }

    std::optional<QDBusConnection> bus_;
};

/// Asks the accessibility bus for the one table shown, as a screen reader does, and checks it
/// has `rows` rows and tells each column's header by its name; fails on any warning meanwhile.
void ExpectColumnHeadersOnTheBus(int rows) {
    QVERIFY2(QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000),
             "the toolkit found no accessibility bus");
    AtspiClient client;
    QVERIFY(client.IsConnected());
    const std::optional<BusObject> table = client.FindTable();
    QVERIFY2(table.has_value(), "no table on the accessibility bus");
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));

    const QString tableInterface = QStringLiteral("org.a11y.atspi.Table");
    QCOMPARE(client.Property(*table, tableInterface, "NRows").toInt(), rows);
    QCOMPARE(client.Property(*table, tableInterface, "NColumns").toInt(), kColumnCount);
    for (int column = 0; column < kColumnCount; ++column) {
        const QString header = QString::fromUtf8(ColumnHeader(column).data());
        const QList<QVariant> description =
            client.Call(*table, tableInterface, "GetColumnDescription", {column});
        QCOMPARE(description.value(0).toString(), header);
        const QList<QVariant> reply =
            client.Call(*table, tableInterface, "GetColumnHeader", {column});
        QVERIFY(!reply.isEmpty());
        const BusObject headerCell = AtspiClient::ObjectIn(reply.front());
        QVERIFY2(headerCell.path != "/org/a11y/atspi/null", qPrintable(header));
        QCOMPARE(client.Property(headerCell, "org.a11y.atspi.Accessible", "Name").toString(),
                 header);
    }
    // A row that is not there, as a screen reader may ask for one that a refresh has just
    // removed: the toolkit's bridge reads the table cell of whatever it is given.
    const int gone = rows + 3;
    QCOMPARE(client.Call(*table, tableInterface, "IsSelected", {gone, 0}).value(0).toBool(), false);
    QCOMPARE(client.Call(*table, tableInterface, "GetRowExtentAt", {gone, 0}).value(0).toInt(), 0);
    const QList<QVariant> rowHeader = client.Call(*table, tableInterface, "GetRowHeader", {gone});
    QVERIFY(!rowHeader.isEmpty());
    QCOMPARE(AtspiClient::ObjectIn(rowHeader.front()).path, QString("/org/a11y/atspi/null"));
    QCOMPARE(client.Property(*table, tableInterface, "NRows").toInt(), rows);
}

}  // namespace

class GridAtspiTest : public QObject {
    Q_OBJECT

private slots:
    void theBusTellsTheColumnHeaders_data() {
        QTest::addColumn<int>("rows");
        QTest::newRow("no rows") << 0;
        QTest::newRow("one row") << 1;
    }

    void theBusTellsTheColumnHeaders() {
        QFETCH(int, rows);
        Grid g;
        for (int row = 0; row < rows; ++row) {
            g.Add({"Dialog", "HIDD_ROW" + std::to_string(row), "ROW.htm"});
        }
        QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
        ExpectColumnHeadersOnTheBus(rows);
    }

    void theWindowsGridTellsItsColumnsBeforeAProjectIsOpen() {
        CDialogFixture fixture("", DialogTimings{.refreshMilliseconds = 3600 * 1000});
        QVERIFY(fixture.ShowActive());
        ExpectColumnHeadersOnTheBus(0);
    }
};

QTEST_MAIN(GridAtspiTest)
#include "grid_atspi_test.moc"
