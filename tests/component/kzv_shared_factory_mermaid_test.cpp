/*
 * Feeds short Mermaid texts to the parser and compares the nodes and connections it keeps. A text
 * is split into lines at CR LF, and a line can yield a node, a connection, both or nothing. The
 * result of a parse stays in the parser until another one succeeds, which the test of the failed
 * parse relies on.
 */
#include "component/kzv_shared_factory_mermaid.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

namespace {

// Holds the compared fields of a node, so that whole lists can be checked with one EXPECT_EQ.
struct TNodeView {
    QString ID, Text;
    TNodeType Type;
    bool operator==(const TNodeView&) const = default;
};

std::vector<TNodeView> NodesOf(const TMermaidParser& aParser) {
    std::vector<TNodeView> nodes;
    for (const TNode& n : aParser.Nodes()) nodes.push_back({n.ID, n.Text, n.NodeType});
    return nodes;
}

// Stands in the namespace of TNodeView because GoogleTest finds it through the argument's type; it
// makes a failed comparison readable.
void PrintTo(const TNodeView& n, std::ostream* os) {
    *os << n.ID.toStdString() << "[" << n.Text.toStdString() << "] " << int(n.Type);
}

}  // namespace

TEST(MermaidParser, NodesAndConnectionsOfLinesEndedByCrLf) {
    using enum TNodeType;
    TMermaidParser parser;
    // The blank line is skipped and the spaces around "Start" and "go" are trimmed. "C{Ok?}" makes
    // no node, and the arrows without "||" make no connection, which leaves two of each. D ends a
    // connection without having been declared.
    parser.ParseMermaidCode(
        QStringLiteral("A[  Start  ]\r\n\r\nB[[Check]]\r\nA ----> B || go \r\nC{Ok?}\r\nA --> B\r\n"
                       "A -->|yes| B\r\nA --x--> D || lost"));
    EXPECT_EQ(NodesOf(parser), (std::vector<TNodeView>{{QStringLiteral("A"), QStringLiteral("Start"), ntProcess},
                                                       {QStringLiteral("B"), QStringLiteral("Check"), ntSubroutine}}));
    ASSERT_EQ(parser.Connections().size(), 2u);
    EXPECT_EQ(parser.Connections()[0].FromNode, QStringLiteral("A"));
    EXPECT_EQ(parser.Connections()[0].ToNode, QStringLiteral("B"));
    EXPECT_EQ(parser.Connections()[0].Text, QStringLiteral("go"));
    EXPECT_EQ(parser.Connections()[1].ToNode, QStringLiteral("D"));
    EXPECT_EQ(parser.FindNode(QStringLiteral("B"))->Text, QStringLiteral("Check"));
    // IDs are looked up with regard to case, and an unknown one gives a null pointer.
    EXPECT_EQ(parser.FindNode(QStringLiteral("b")), nullptr);
}

TEST(MermaidParser, LineFeedsAloneDoNotEndALine) {
    TMermaidParser parser;
    // The whole text counts as one line. It yields its first node, A, and the connection, while
    // the declaration of B is lost.
    parser.ParseMermaidCode(QStringLiteral("A[Start]\nB[End]\nA ----> B || go"));
    ASSERT_EQ(parser.Nodes().size(), 1u);
    EXPECT_EQ(parser.Nodes()[0].ID, QStringLiteral("A"));
    ASSERT_EQ(parser.Connections().size(), 1u);
    EXPECT_EQ(parser.Connections()[0].ToNode, QStringLiteral("B"));
}

TEST(MermaidParser, ANodeDeclaredTwiceIsAnErrorAndKeepsNothing) {
    TMermaidParser parser;
    parser.ParseMermaidCode(QStringLiteral("X[Old]"));
    // The second text fails at its second line, yet A is not kept and X from the first parse
    // remains.
    EXPECT_THROW(parser.ParseMermaidCode(QStringLiteral("A[One]\r\nA[Two]")), Exception);
    ASSERT_EQ(parser.Nodes().size(), 1u);
    EXPECT_EQ(parser.Nodes()[0].ID, QStringLiteral("X"));
}

TEST(MermaidParser, DeclarationsAreClassifiedByTheirBrackets) {
    using enum TNodeType;
    // The longer brackets also begin with the shorter ones: "(((" starts with "((" and "(". The
    // words matter as well: "[Report Document]" is a document where "[Start]" is a process, and
    // "(Link to)" is a link where "(Start)" is unknown.
    const struct {
        const char* declaration;
        TNodeType type;
    } cases[] = {
        {"(((Stop)))", ntLoopStop}, {"[((Data))]", ntDatabase}, {"[[Check]]", ntSubroutine},
        {"((Start))", ntStartEnd},  {"{Ok?}", ntDecision},      {"[Report Document]", ntDocument},
        {"[Start]", ntProcess},     {"(Link to)", ntLink},      {"(Start)", ntUnknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TMermaidParser::GetNodeType(QString::fromLatin1(c.declaration)), c.type) << c.declaration;
}
