// Nouns and adjectives.
// Each table lists its texts in the order in which a refill appends them;
// the order decides which text a random number picks.

#include <string_view>

#include "vocabulary.h"

namespace pondermill::vocabulary {

namespace {

// clang-format off
// Singular nouns: animals, kinds of person, things.
constexpr std::string_view kSingularNounsTexts[] = {
    "ant", "apple", "bear", "beaver", "bat", "bee", "bug", "boy", "bull", "bully",
    "cat", "chicken", "computer", "copier", "cow", "crab", "criminal", "dog", "dolphin", "donkey",
    "dove", "elephant", "eel", "egg", "frog", "fish", "fisherman", "foot", "giraffe", "goose",
    "girl", "hamster", "hippo", "horse", "hummingbird", "jellyfish", "jaguar", "kitten", "kite", "killer",
    "leopard", "lion", "lizard", "loser", "lunatic", "mockingbird", "monkey", "moose", "mouse", "mouth",
    "nose", "octopus", "peacock", "pack of peanuts", "piece of pie", "piece of cake", "piece of paper", "pig", "pigeon", "polar bear",
    "porcupine", "puppy", "punk", "rabbit", "raccoon", "rat", "rapper", "seahorse", "shark", "slice of pizza",
    "slice of bread", "snake", "spider", "squid", "squirrel", "starfish", "sandwich", "skunk", "swan", "seal",
    "sofa", "toad", "tongue", "trout", "turtle", "tooth", "urchin", "whale", "werewolf", "wolf",
    "woodpecker", "winner", "wrapper", "zebra",
};

// Two nouns, the first acting on the second, split at ", ".
constexpr std::string_view kNounPairsTexts[] = {
    "windshield, bug", "fish, ant", "rock, window", "toothbrush, toilet paper", "trap, mouse", "bird, worm", "bat, ball", "lightning, lightning rod", "sharpener, pencil", "stove, turkey",
    "hammer, nail", "pair of gloves, pair of socks", "fly swatter, flies", "knight, dragon", "screw driver, screw", "sink, toilet", "worm, apple", "termite, wood", "pesticide, pests", "water, fire",
    "wall, head", "cat, mouse", "mouse, elephant", "plug, outlet", "straw, cup", "bottle, cap", "pencil, eraser", "chalk, board", "can opener, can", "fork, spoon",
    "trash bag, trash can", "pair of pants, diapers", "shovel, hole", "fire, forest", "earthquake, building", "toaster, toast", "blender, fruits", "dishes, dish washing liquid", "pen, white out", "paper clip, paper",
    "teacher, student", "mouth, food", "car, pedestrians", "lawn mower, grass", "herbicides, weeds", "lemon juice, eyes", "pencil, lead", "rope, neck", "ground, falling person", "skin cancer, skin",
    "needle, thread", "woodpecker, tree", "pan, eggs", "string, puppet", "pawn, player", "diamond, rock", "nut cracker, nut", "wolf, sheep", "wolf, pigs", "living room, bathroom",
    "spider web, flies", "nose, pollens", "cop, donut", "treasure, trash", "garbage collector, garbage", "air conditioner, fan", "Thanksgiving dinner, turkey", "police, criminal", "brain, brain cancer", "mouse, mouse trap",
    "guillotine, cabbage", "master, slave", "sun, moon", "well, coins", "car, deer", "gun, bullet", "chalkboard, chalk", "chicken, dead person", "hero, coward", "general, troop",
    "winner, loser", "predator, prey", "skunk, nose",
};

// Objects, materials and creatures, mostly plural or uncountable.
constexpr std::string_view kThingsTexts[] = {
    "alarm clock", "animals", "answering machine", "antidote", "ants", "apples", "bag of chips", "ball", "balloon", "bar of soap",
    "basket of yarn", "bats", "batteries", "bear", "bed", "bed sheets", "bees", "binders", "bins", "blanket",
    "block of wood", "blue gel pen", "board", "boats", "books", "bookcase", "book cover", "bottle caps", "bottle of glue", "bottle of water",
    "bowl of popcorn", "bowl of soup", "box of cereal", "box of crayon", "boys", "bucket of paint", "bug", "bunch of bananas", "button", "cabin",
    "calculator", "calendar", "can of soda", "candles", "candy", "canned food", "cats", "charm", "chicken", "chimney",
    "chopsticks", "clock", "closet", "clothes", "clouds", "clowns", "coins", "comets", "computer", "copier",
    "critters", "crunchy tacos", "cup of noodles", "cup", "curtains", "dirt", "dish", "dogs", "door", "doorknob",
    "dumpster", "egg", "envelope", "erasers", "fax machine", "feather", "fire hydrant", "fire", "fish", "flags",
    "flock of birds", "floor", "folders", "fork", "fortune cookie", "fries", "frogs", "garbage", "gem", "ghost",
    "girls", "glass of milk", "glass of water", "grass", "green diamond", "grocery store", "ground", "gummy bear", "hamburgers", "hammer",
    "hats", "hole", "hole puncher", "house", "horn", "jacket", "jar of honey", "jewels", "keys", "knife",
    "lake", "lamp", "leaky markers", "leaves", "light bulbs", "lights", "map", "mechanical pencil", "medicinal pills", "meteors",
    "mice", "microwave", "mirror", "moldy piece of bread", "money", "monkey", "monster", "moon", "mouse", "mysterious box",
    "needles", "nickel", "notebook", "ocean", "old sneakers", "oranges", "pack of gum", "pack of ice", "pail of water", "pair of glasses",
    "pair of jeans", "pair of pants", "pair of scissors", "pane of glass", "paper clip", "pencils", "pens", "picture frame", "piece of cake", "piece of gum",
    "piece of string", "pig", "pill dispenser", "pins", "pizzas", "plastic bag", "plastic wrap", "plate", "pole", "post-it notes",
    "pretzels", "printer", "pumpkin", "quarters", "rabbits", "rain", "rats", "ring", "river", "rocks",
    "roll of tissue paper", "roof", "rose", "rubber stamp", "rug", "scary shadows", "screen", "screw driver", "screw", "sea",
    "sheet of paper", "shells", "shiny things", "sign", "smelly socks", "snails", "snakes", "spoon", "squirrels", "stack of cds",
    "stack of papers", "stapler", "stars", "stickers", "sticks", "sticky goo", "stop sign", "sun", "sunflowers", "swarm of bees",
    "sweater", "telephone cord", "telephone", "thorns", "toilet seat", "torch", "toys", "trash", "trees", "tuna sandwich",
    "turtles", "umbrella", "unwashed laundry", "wad of paper", "wall", "watch", "water", "weather", "welcome mat", "well",
    "wet pants", "whispering voices", "wind", "window", "window blinds", "witch", "worms",
};

// Qualities, feelings and states.
constexpr std::string_view kAbstractNounsTexts[] = {
    "absolution", "absurdity", "affection", "anger", "annoyance", "autonomy", "avarice", "beauty", "bliss", "brilliance",
    "chaos", "compassion", "decency", "deception", "emptiness", "envy", "evil", "excitement", "fairness", "faith",
    "filth", "forgiveness", "fortune", "fun", "glory", "good", "grandeur", "greed", "guilt", "happiness",
    "harmony", "hatred", "honesty", "honor", "hope", "impurity", "indecency", "integrity", "joy", "justice",
    "kindness", "love", "loyalty", "luck", "lust", "magic", "magnificence", "malice", "morality", "pain",
    "patience", "peace", "perfection", "plague", "poison", "power", "pride", "promise", "radiance", "righteousness",
    "royalty", "sadness", "sanity", "silence", "sin", "sincerity", "softness", "solitude", "sorrow", "sovereignty",
    "spirit", "splendor", "stench", "strife", "suffering", "taste", "tenderness", "truthfulness", "turmoil", "unrest",
    "vengeance", "virtue", "warmth", "wealth", "weariness", "wickedness",
};

// Activities in the -ing form that take no object.
constexpr std::string_view kActivitiesTexts[] = {
    "kissing", "dancing", "sleeping", "eating", "swimming", "singing", "feeling", "touching", "chanting", "coercing",
    "hypnotizing", "seducing", "living", "dying", "killing", "rescuing", "healing", "blessing", "snoring", "showering",
    "milking", "sucking", "winning", "losing", "whining", "arguing", "agreeing", "yielding", "stopping", "sobbing",
    "hugging", "licking", "stealing", "drinking", "cheating",
};

// Persons and groups; some carry their own article or possessive.
constexpr std::string_view kPeopleTexts[] = {
    "your mother", "your father", "your uncle", "your aunt", "your cousin", "your grandmother", "your grandfather", "your brother", "your sister", "a boy",
    "a girl", "a man", "a woman", "a guy", "one", "guys", "boys", "girls", "people", "children",
    "adults", "animals", "plants", "youngsters", "teens", "kids", "young kids", "folks", "many things", "lots of stuff",
    "teachers", "students", "doctors", "farmers", "lawyers", "bullies", "blondes", "men", "women", "strangers",
    "oddballs", "nonconformists", "strange people", "groovy people", "old people", "ugly people", "mean people", "nice people", "scary people", "evil people",
    "homeless people", "hyperactive people", "dead people", "sick people", "poor people", "stupid people", "smart people", "freaky dudes", "meanies", "nerds",
    "geeks", "stalkers", "bums", "scums", "low lives", "drunks", "street urchins", "deadbeats", "weirdoes", "retards",
    "peasants", "geniuses", "introverts", "extroverts", "fanatics", "bigots", "zealots", "morons", "idiots", "hippies",
    "rebels", "martyrs", "worry warts", "losers", "millionaires", "frauds", "quacks", "thieves", "liars", "pesky neighbors",
    "paranoid people", "freaks", "freaks of nature", "skeptics", "scientists", "hobos", "schizophrenics", "lovers", "merchants",
};

// School and university subjects, in lower case.
constexpr std::string_view kSubjectsTexts[] = {
    "mathematics", "physics", "biomedical engineering", "computer science", "biology", "astronomy", "english", "spanish", "french", "german",
    "italian", "japanese", "chinese", "keyboarding", "art", "theater", "philosophy", "chemistry", "engineering", "accounting",
    "law", "education", "biochemistry", "physical education",
};

// Adjectives; "systematic" stands twice on purpose.
constexpr std::string_view kAdjectivesTexts[] = {
    "abandoned", "abstract", "acidic", "adventurous", "aloof", "amorous", "ancient", "annoyed", "annoying", "arcane",
    "arrogant", "beaming", "beloved", "benevolent", "bitter", "blissful", "bold", "bright", "calm", "capricious",
    "carefree", "careful", "caring", "caustic", "cheerful", "cold", "compassionate", "concurrent", "condemning", "confronting",
    "confused", "considerate", "constant", "content", "courageous", "cruel", "cute", "daring", "deceptive", "desperate",
    "determined", "dilapidated", "discrete", "dismal", "distant", "distressing", "dreadful", "dull", "eccentric", "ecstatic",
    "efficient", "egoistic", "elegant", "emanating", "enchanting", "energetic", "engaging", "enticing", "entrusting", "euphoric",
    "everlasting", "evil", "exotic", "expressive", "fair", "fancy", "fickle", "foolish", "forlorn", "fortuitous",
    "frail", "freaky", "freezing", "friendly", "fulfilling", "gentle", "gloomy", "golden", "good", "gorgeous",
    "gullible", "hardworking", "harsh", "hopeless", "horrible", "horrid", "impatient", "immutable", "inevitable", "inferior",
    "infinite", "innocent", "joyous", "jubilant", "kind", "lasting", "lazy", "learned", "listless", "lively",
    "lonely", "lovable", "loving", "loyal", "luminous", "memorable", "menacing", "mindful", "modest", "motionless",
    "mushy", "naive", "naughty", "neat", "nice", "odd", "ominous", "omnipotent", "ordinary", "patient",
    "painful", "passionate", "peaceful", "perpetual", "perplexed", "playful", "pleasant", "practical", "precious", "problematic",
    "prodigal", "proud", "prudent", "puzzled", "queer", "quiet", "quixotic", "radiant", "random", "robust",
    "rotting", "royal", "satirical", "satisfied", "scary", "serene", "silent", "silver", "sparkling", "speechless",
    "spiffy", "stigmatic", "stingy", "stupid", "subliminal", "subservient", "superior", "systematic", "sweet", "systematic",
    "tangential", "tender", "tired", "tranquil", "transcendent", "trivial", "twisted", "unforgiving", "unique", "unusual",
    "vicious", "volatile", "wasteful", "weird", "whimsical", "wishful", "wonderful", "yummy", "zany", "zesty",
};

// Judgements of a subject of study; "boring" stands twice on purpose.
constexpr std::string_view kQualitiesTexts[] = {
    "boring", "fun", "educational", "interesting", "hard", "easy", "exciting", "practical", "challenging", "engaging",
    "puzzling", "nonsensical", "dull", "boring",
};

// Moods, states and colours.
constexpr std::string_view kMoodsTexts[] = {
    "insane", "angry", "happy", "sad", "crazy", "lazy", "bored", "upset", "irritated", "perplexed",
    "corny", "stingy", "peaceful", "dangerous", "pink", "red", "blue", "orange", "yellow", "helpless",
    "white", "black", "gray", "purple", "sick", "dizzy", "light", "heavy", "caring", "green",
    "greasy", "energetic", "dull",
};

// clang-format on

}  // namespace

constinit const CTextTable kSingularNouns = CPackedTexts<kSingularNounsTexts>::kTable;
constinit const CTextTable kNounPairs = CPackedTexts<kNounPairsTexts>::kTable;
constinit const CTextTable kThings = CPackedTexts<kThingsTexts>::kTable;
constinit const CTextTable kAbstractNouns = CPackedTexts<kAbstractNounsTexts>::kTable;
constinit const CTextTable kActivities = CPackedTexts<kActivitiesTexts>::kTable;
constinit const CTextTable kPeople = CPackedTexts<kPeopleTexts>::kTable;
constinit const CTextTable kSubjects = CPackedTexts<kSubjectsTexts>::kTable;
constinit const CTextTable kAdjectives = CPackedTexts<kAdjectivesTexts>::kTable;
constinit const CTextTable kQualities = CPackedTexts<kQualitiesTexts>::kTable;
constinit const CTextTable kMoods = CPackedTexts<kMoodsTexts>::kTable;

}  // namespace pondermill::vocabulary
