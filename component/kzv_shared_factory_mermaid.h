#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

// The shape class of a Mermaid node.
enum class TNodeType : uint8_t {
    ntProcess,
    ntDecision,
    ntStartEnd,
    ntSubroutine,
    ntLoopStop,
    ntLink,
    ntDatabase,
    ntDocument,
    ntTerminal,
    ntUnknown
};

struct TNode {
    QString ID;
    int32_t InId = 0;  // the flowchart item made for the node
    QString Text;
    TNodeType NodeType = TNodeType::ntUnknown;
};

struct TConnection {
    QString FromNode;
    QString ToNode;
    QString Text;
};

// Reads the flowchart subset of Mermaid, one declaration per line (lines end
// at CR LF): nodes "A[text]" and connections "A ----> B || text".
class TMermaidParser {
public:
    // Raises when a node is declared twice; nothing is kept then.
    void ParseMermaidCode(const QString& MermaidCode);
    // Classifies a declaration from its opening bracket on.
    static TNodeType GetNodeType(const QString& aDeclaration);

    // Nodes in the order of the text.
    const std::vector<TNode>& Nodes() const { return FNodes; }
    TNode* FindNode(const QString& aID);
    const std::vector<TConnection>& Connections() const { return FConnections; }

private:
    std::vector<TNode> FNodes;
    QHash<QString, size_t> FIndex;
    std::vector<TConnection> FConnections;
};
