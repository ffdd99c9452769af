// Verbs, adverbs, lead-ins, closing clauses and canned sayings.
// Each table lists its texts in the order in which a refill appends them;
// the order decides which text a random number picks.

#include <string_view>

#include "vocabulary.h"

namespace pondermill::vocabulary {

namespace {

// clang-format off
// Verbs and verb phrases that take an object; "appear to be smart around" stands twice on purpose.
constexpr std::string_view kVerbsTexts[] = {
    "accept", "admire", "adore", "advise", "amuse", "anger", "annoy", "appear to be considerate around", "appear to be intelligent around", "appear to be lazy around",
    "appear to be smart around", "appear to be smart around", "appear to be stupid around", "appear to care about", "applaud", "ask", "attack", "bathe", "beat up", "be a fan of",
    "be afraid of", "be angry at", "be around", "be aroused by", "be close to", "be considerate of", "be disturbed by", "be evil to", "be excited by", "be far away from",
    "be fooled by", "be friendly to", "be friends with", "be interested in", "be intimidated by", "be kind to", "be like", "be exactly like", "be mean to", "be respectful of",
    "be stimulated by", "be tingled by", "be jiggled by", "become", "befriend", "beg", "bless", "bend", "burn", "bury",
    "call", "calm", "care about", "care for", "caress", "challenge", "try to change", "cheat on", "cheer up", "choke",
    "color", "command", "condemn", "confuse", "consider", "try to copy", "correct", "count on", "cover for", "cross over",
    "crush", "damage", "dare", "deceive", "decorate", "delay", "delight", "desert", "desire", "destroy",
    "develop understanding for", "disarm", "dislike", "dissolve", "disturb", "dominate over", "doubt", "drain", "dirty", "encourage",
    "exterminate", "entertain", "examine", "excite", "excuse", "experience life as", "live life as", "face", "disappoint", "fancy",
    "fear", "feel", "follow", "fool", "fool around with", "force", "forget", "forget about", "free", "frighten",
    "gather around", "give stuff to", "give things to", "grab", "greet", "guard", "guide", "hang out with", "harass", "harm",
    "hate", "haunt", "have bad thoughts about", "have dirty thoughts about", "have faith in", "have hope in", "have feelings for", "have impure thoughts about", "have love for", "have respect for",
    "heal", "help", "hide from", "honor", "hug", "humiliate", "hurt", "ignore", "influence", "inform",
    "injure", "instruct", "insult", "have an interest in", "interrupt", "invite", "irritate", "judge", "jiggle", "keep",
    "kill", "kindle", "kiss", "label", "laugh at", "learn from", "learn to be like", "learn to live as", "learn to live with", "leave",
    "liberate", "lick", "lie to", "like", "listen to", "live as", "live with", "look down on", "love", "make fun of",
    "marry", "measure", "mess with", "milk", "miss", "move", "mock", "muddle", "mug", "murder",
    "name", "need", "notice", "number", "observe", "obey", "offend", "owe", "own", "pain",
    "paint", "pat", "peck", "perplex", "placate", "play with", "please", "poke", "polish", "praise",
    "prefer", "preserve", "pretend to be considerate around", "pretend to be intelligent around", "pretend to be lazy around", "pretend to be smart around", "pretend to be stupid around", "pretend to care about", "prick", "promise",
    "protect", "provoke", "punish", "purge", "question", "side with", "side against", "reassure", "recognize", "refuse",
    "reject", "rejuvenate", "rekindle", "release", "remember", "remind", "remove", "repair", "replace", "rescue",
    "respect", "rob", "rub", "ruin", "run away from", "sack", "sadden", "save", "scare", "scatter",
    "scrape", "screw", "scrub", "seal", "seek", "separate", "serve", "sever", "share anything with", "shelter",
    "shock", "smash", "smell", "soothe", "spare", "spark", "speak to", "spit on", "spend time with", "spoil",
    "squeeze", "stain", "stay away from", "stay close to", "steal from", "steer", "stir", "strengthen", "strip", "stroke",
    "stuff", "support", "surprise", "surround", "suspect", "tame", "taste", "tease", "tempt", "test",
    "thank", "think about", "tickle", "race with", "race against", "compete with", "compete against", "ally with", "ally against", "touch",
    "trace", "transcend", "trap", "trick", "trip", "try to be like", "try to like", "try to respect", "try to understand", "try to excite",
    "try to arouse", "try to upset", "try to ignore", "try to forget about", "tug", "twist", "understand", "unite", "upset", "use",
    "visit", "want", "warn", "welcome", "worship", "wreck", "wriggle", "yell at",
};

// A verb and its past participle, split at ", ".
constexpr std::string_view kVerbParticiplesTexts[] = {
    "accept, accepted", "admire, admired", "adore, adored", "annoy, annoyed", "arouse, aroused", "attack, attacked", "backstab, backstabbed", "ban, banned", "banish, banished", "bathe, bathed",
    "beat up, beaten up", "befriend, befriended", "bother, bothered", "bump into, bumped into", "care about, cared about", "care for, cared for", "caress, caressed", "cheat on, cheated on", "choke, choked", "condemn, condemned",
    "confuse, confused", "control, controlled", "corner, cornered", "cough on, coughed on", "curse, cursed", "damn, damned", "dance with, danced with", "decide on, decided on", "eat, eaten", "entertain, entertained",
    "excite, excited", "fire, fired", "forget, forgotten", "gross out, grossed out", "harass, harassed", "hate, hated", "help, helped", "hug, hugged", "hurt, hurt", "kick, kicked",
    "kidnap, kidnapped", "kill, killed", "kiss, kissed", "laugh at, laughed at", "lick, licked", "lie to, lied to", "like, liked", "look at, looked at", "love, loved", "make fun of, made fun of",
    "mess up, messed up", "milk, milked", "mimic, mimicked", "mutilate, mutilated", "need, needed", "play with, played with", "poke at, poked at", "push on, pushed on", "race against, raced against", "remember, remembered",
    "respect, respected", "rub, rubbed", "run over, ran over", "save, saved", "scare, scared", "sing to, sung to", "smile at, smiled at", "squeeze, squeezed", "squish, squished", "stimulate, stimulated",
    "surround, surrounded", "think of, thought of", "tickle, tickled", "touch, touched", "trick, tricked", "understand, understood", "undress, undressed", "want, wanted", "welcome, welcomed", "wiggle, wiggled",
    "wink at, winked at", "wish for, wished for", "worship, worshiped", "yell at, yelled at",
};

// Adverbs of frequency.
constexpr std::string_view kOftenAdverbsTexts[] = {
    "always", "sometimes", "often", "frequently",
};

// -ing forms placed before a noun; "being" stands twice on purpose.
constexpr std::string_view kGerundsTexts[] = {
    "being", "liking", "accepting", "adoring", "arousing", "attacking", "banishing", "bothering", "milking", "licking",
    "being", "undressing", "touching", "rubbing", "exciting", "engaging", "feeling", "choking", "annoying", "caressing",
    "kissing", "hugging", "playing with", "harassing", "stimulating", "tickling", "wiggling", "understanding", "loving", "poking",
};

// Adverbs of rarity.
constexpr std::string_view kRareAdverbsTexts[] = {
    "never", "seldom", "rarely",
};

// Openings placed before a verb; several end in a comma.
constexpr std::string_view kVerbLeadInsTexts[] = {
    "do", "perhaps,", "remember to", "learn to", "always know to", "it is necessary to", "one must always remember to", "often, do", "often, remember to", "be sure to",
    "be afraid to", "be scared to", "be a man,", "be a woman,", "be a person,", "be normal,", "be unique,", "be kind,", "be weird,", "be adventurous,",
    "be admired,", "be loved,", "be bold,", "be careful,", "be wimpy,", "be stupid,", "be smart,", "be wise,", "be different,", "know how to",
    "be prepared to", "be ready to", "it is good to", "it is wise to", "it is insane to", "it is evil to", "it is considerate to", "it is profitable to", "it is funny to", "it is smart to",
    "it is stupid to", "it is crazy to", "it is nice to", "it is messed up to", "it is strange to", "it is weird to", "good thinking requires us to",
};

// Time words, prohibitions and obligations placed before a verb.
constexpr std::string_view kModalLeadInsTexts[] = {
    "today,", "tomorrow,", "in the future,", "whenever,", "later,", "at least,", "do not", "never", "remember not to", "just don't",
    "you shouldn't", "one must not", "we must always remember not to", "good thinking tells us not to", "it isn't a good idea to", "wise people do not", "one should not", "also, never", "with clear thoughts, one should", "no matter what, one must",
    "know that one must", "one must", "one should",
};

// Closing clauses that begin with "and" or "yet".
constexpr std::string_view kConsequencesTexts[] = {
    "and feel proud", "and feel happy", "and feel sad", "and feel better", "and feel messed up", "and feel confused", "and feel scared", "and have fun", "and be understanding", "and be kind",
    "and be screwed", "and be hopeful", "and be patient", "and be cheerful", "and be sad", "and be annoyed", "and be irritated", "and be still", "and be silent", "and be tingled repeatedly",
    "and understand it", "and remember it", "and enjoy it", "and love it", "and like it", "and do it repeatedly", "and want to do it again", "and then do nothing", "yet be calm", "yet be silent",
    "yet be still", "yet remain calm", "yet have no feelings for anything", "yet forget it", "yet regret it", "yet don't do it",
};

// Closing clauses that give a reason or a condition.
constexpr std::string_view kReasonsTexts[] = {
    "because it was foretold", "because it is written in the bones", "because it is fun", "just because", "because it is right", "because it is wrong", "because it is just", "because it is correct", "because it is rewarding", "because it is healthy",
    "because it just is", "because... yeah..", "because... ummm..", "because..", "because it sounds good", "because it rocks more", "because it's very cool", "because it's hot like that", "for it is good that way", "for it is evil that way",
    "for it is exciting", "for it is fun that way", "for it is right", "for it a good thing to do", "for it is the right thing to do", "because the quote says so", "because this is a random act", "because it is better off this way", "no matter what", "because that's how it is",
    "because otherwise, it is boring", "unless it is wrong", "unless it isn't right", "unless other things are fun",
};

// Clause openings that end in "that"; two of them stand twice on purpose.
constexpr std::string_view kThatLeadInsTexts[] = {
    "know that", "believe that", "remember that", "be aware that", "understand that", "accept that", "realize that", "be aware that", "deal with the fact that", "it is natural that",
    "it is common that", "it is the truth that", "it is the case that", "do understand that", "just understand that", "do know that", "do remember that", "do be aware that", "do understand that", "do accept that",
    "do realize that", "it is true that", "it is a lie that", "a misconception is that", "learn that", "one must understand that", "one must know that", "one must believe that", "one must accept that", "one must be aware that",
    "one must realize that", "it is a mistake to believe that", "always believe that", "wise people know that", "stupid people think that", "dumb people believe that", "smart people understand that", "do care that", "do grasp that", "it is wise to realize that",
    "one should realize that", "one should accept that", "it is interesting that", "it is foretold that", "it is predicted that", "it is said that", "it is understood that", "it is thought that", "it is written that", "it is determined that",
    "it is believed that", "it is known that", "it is fated that", "it is given that", "it is unfortunate that", "it is lucky that", "it is important that", "it is desired that", "it is planned that", "it is exciting that",
    "it seems that",
};

// Reactions and counsels.
constexpr std::string_view kReactionsTexts[] = {
    "have hope", "then believe", "then be happy", "then have fun", "be afraid", "be troubled", "be confused", "be patient", "be excited", "be aroused",
    "be stimulated", "be vexed", "be irritated", "be calm", "be wishful", "believe it", "run away", "be scared", "be there as support", "be there as a fan",
    "join in and have fun", "join in and clap", "do not encourage", "do not stay and encourage", "do stay and support", "do stay and encourage",
};

// Verbs that relate someone to a being.
constexpr std::string_view kRelationsTexts[] = {
    "be like", "live as", "learn to be like", "become", "one must be", "be", "learn to live as", "experience life as", "develop understanding for", "support",
    "love", "live with", "respect", "worship", "care for", "be a fan of", "praise", "admire", "don't mess with", "stay away from",
    "spend time with", "play with", "be angry at", "be wishful of", "be kind to", "be helpful to", "be supportive of", "be considerate of", "be friends with", "be forgiving of",
    "be lustful of", "be excited by", "be aroused by", "be interested in", "be different from", "mimic", "understand",
};

// Canned sayings, without their closing period.
constexpr std::string_view kCannedSayingsTexts[] = {
    "Wash your hands after you make them dirty with soap",
    "Have pity on the leaves that help us walk on the streets",
    "Please pick up the trash when you are done with using the garbage",
    "There is no please in thank you",
    "Laughing is good for creating noise pollution",
    "Give out money to poor people for fun",
    "Play with fire in the rain and nothing happens",
    "Wise people are wise because dumb people think so",
    "There is no justice in a cucumber",
    "Do not taste dirt to know that it is dirty",
    "The same holds for all things similar",
    "There is no love between a squid and an octopus",
    "We can live and die, but not at the same time",
    "All things considered delicious must first be tasted",
    "Many slimy things are not green",
    "It is not wise to be not foolish",
    "The strong will always be stronger, the weak will always have hope",
    "So many things to do if we don't get started",
    "If we can't do something, then we should learn it, or not",
    "When there are lots of choices, consider the option of not choosing",
    "Decisions that we make will be decided for us",
    "When we want something, something is wanted",
    "I think, therefore, I am... thinking..",
};

// clang-format on

}  // namespace

constinit const CTextTable kVerbs = CPackedTexts<kVerbsTexts>::kTable;
constinit const CTextTable kVerbParticiples = CPackedTexts<kVerbParticiplesTexts>::kTable;
constinit const CTextTable kOftenAdverbs = CPackedTexts<kOftenAdverbsTexts>::kTable;
constinit const CTextTable kGerunds = CPackedTexts<kGerundsTexts>::kTable;
constinit const CTextTable kRareAdverbs = CPackedTexts<kRareAdverbsTexts>::kTable;
constinit const CTextTable kVerbLeadIns = CPackedTexts<kVerbLeadInsTexts>::kTable;
constinit const CTextTable kModalLeadIns = CPackedTexts<kModalLeadInsTexts>::kTable;
constinit const CTextTable kConsequences = CPackedTexts<kConsequencesTexts>::kTable;
constinit const CTextTable kReasons = CPackedTexts<kReasonsTexts>::kTable;
constinit const CTextTable kThatLeadIns = CPackedTexts<kThatLeadInsTexts>::kTable;
constinit const CTextTable kReactions = CPackedTexts<kReactionsTexts>::kTable;
constinit const CTextTable kRelations = CPackedTexts<kRelationsTexts>::kTable;
constinit const CTextTable kCannedSayings = CPackedTexts<kCannedSayingsTexts>::kTable;

}  // namespace pondermill::vocabulary
