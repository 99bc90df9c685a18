#!/usr/bin/env python3
"""Writes the invented sample inventory: the question bank (data/db/English.tsv, Spanish.tsv)
and the parts of the scoring and report files that name items (data/program/voxab.txt:
weights, scale keys, critical items; data/program/voxarpt.txt: significant items and the
statements of the multiple-choice items). Norms, corrections and narratives are kept. The five demo clients (data/demo/DATA401.VOX) get
answers of five different pictures, so that their reports show the range of the texts.

Items come in blocks of one kind of answer, so that the answer-entry grid, the paper sheet and
the onscreen sections list the same consecutive items: 1-97 True/False statements (the section 1
instructions ask for True or False, "Cierto" or "Falso"), 98-105 four answers of frequency.

Run from the repository root: python3 tools/sampledata/make_bank.py
"""
import random

T, F = "T", "F"

# (scale, keyed answer, critical, English, Spanish, words of the significant-item list)
# Scales: 1 Truthfulness, 2 Alcohol, 3 Adjustment, 4 Drugs, 5 Distress, 0 none.
TRUE_FALSE = [
    (1, T, 0, "I have never told a lie, not even a small one.", "Nunca he dicho una mentira, ni siquiera una pequeña.", ""),
    (1, T, 0, "I have never been angry with anyone.", "Nunca me he enojado con nadie.", ""),
    (1, F, 0, "Sometimes I put off my homework.", "A veces dejo la tarea para después.", ""),
    (1, T, 0, "I always do everything my parents ask of me.", "Siempre hago todo lo que mis padres me piden.", ""),
    (1, F, 0, "Once in a while I say something unkind about a friend.", "De vez en cuando digo algo poco amable de un amigo.", ""),
    (1, T, 0, "I have never taken anything that was not mine.", "Nunca he tomado nada que no fuera mío.", ""),
    (1, F, 0, "Sometimes I am late on purpose.", "A veces llego tarde a propósito.", ""),
    (1, T, 0, "I like every person I have ever met.", "Me cae bien toda persona que he conocido.", ""),
    (1, T, 0, "I have never broken a rule at school.", "Nunca he roto una regla en la escuela.", ""),
    (1, F, 0, "Sometimes I feel like skipping a class.", "A veces tengo ganas de faltar a una clase.", ""),
    (1, T, 0, "I never lose my temper.", "Nunca pierdo la paciencia.", ""),
    (1, T, 0, "I have never spoken badly of anyone behind their back.", "Nunca he hablado mal de nadie a sus espaldas.", ""),
    (2, T, 1, "I have drunk beer or wine without my parents knowing.", "He tomado cerveza o vino sin que mis padres lo supieran.", "drank in secret"),
    (2, T, 1, "My friends drink alcohol at parties.", "Mis amigos toman bebidas alcohólicas en las fiestas.", "friends drink"),
    (2, T, 1, "I have been drunk more than once.", "Me he emborrachado más de una vez.", "been drunk often"),
    (2, F, 1, "I have never tasted alcohol.", "Nunca he probado el alcohol.", "never had alcohol"),
    (2, T, 1, "Drinking helps me relax.", "Tomar me ayuda a relajarme.", "drinks to relax"),
    (2, T, 1, "I have had a drink before school.", "He tomado una bebida alcohólica antes de ir a la escuela.", "drank before school"),
    (2, T, 1, "Someone in my family has asked me to drink less.", "Alguien de mi familia me ha pedido que tome menos.", "told to drink less"),
    (2, T, 1, "I have forgotten what happened while I was drinking.", "He olvidado lo que pasó mientras tomaba.", "drinking blackouts"),
    (2, T, 1, "I drink alcohol when I am alone.", "Tomo bebidas alcohólicas cuando estoy solo.", "drinks alone"),
    (2, T, 1, "I have ridden with a driver who had been drinking.", "He viajado con un conductor que había estado tomando.", "drunk driver rides"),
    (2, T, 1, "I have been in trouble because of drinking.", "He tenido problemas por tomar.", "trouble from drink"),
    (2, T, 1, "I need more drinks than before to feel the effect.", "Necesito tomar más que antes para sentir el efecto.", "tolerance grown"),
    (2, T, 1, "I have tried to stop drinking and could not.", "He tratado de dejar de tomar y no he podido.", "can't stop drinking"),
    (2, T, 1, "I keep alcohol hidden where others will not find it.", "Escondo bebidas alcohólicas donde otros no las encuentren.", "hides alcohol"),
    (2, T, 1, "I have felt sick the morning after drinking.", "Me he sentido mal la mañana después de tomar.", "sick after drinking"),
    (2, T, 0, "Parties are more fun with alcohol.", "Las fiestas son más divertidas con alcohol.", ""),
    (2, F, 0, "I think people my age should not drink alcohol.", "Pienso que los jóvenes de mi edad no deben tomar alcohol.", ""),
    (2, T, 0, "I have bought alcohol myself.", "Yo mismo he comprado bebidas alcohólicas.", ""),
    (2, T, 0, "Adults in my home drink often.", "Los adultos de mi casa toman a menudo.", ""),
    (2, T, 0, "I look forward to drinking on weekends.", "Espero con ganas tomar los fines de semana.", ""),
    (2, T, 0, "I have missed school after a night of drinking.", "He faltado a la escuela después de una noche de tomar.", ""),
    (3, T, 1, "I often argue with my parents.", "Discuto a menudo con mis padres.", "argues with parents"),
    (3, F, 1, "I get along well with my teachers.", "Me llevo bien con mis maestros.", "good with teachers"),
    (3, T, 1, "I have been suspended from school.", "Me han suspendido de la escuela.", "was suspended"),
    (3, T, 1, "I have run away from home.", "Me he escapado de casa.", "ran away from home"),
    (3, T, 1, "I have been in a fight in the last year.", "He participado en una pelea en el último año.", "fought this year"),
    (3, T, 1, "Rules are made to be broken.", "Las reglas se hacen para romperlas.", "rules are to break"),
    (3, T, 1, "I have damaged things that belonged to others.", "He dañado cosas que eran de otros.", "damaged property"),
    (3, T, 1, "I have been stopped by the police.", "La policía me ha detenido.", "stopped by police"),
    (3, T, 1, "I stay out all night without telling my family.", "Paso la noche fuera sin avisar a mi familia.", "out all night"),
    (3, T, 1, "I have skipped school for a whole day.", "He faltado a la escuela un día entero sin permiso.", "skipped school"),
    (3, T, 1, "My grades have dropped this year.", "Mis calificaciones han bajado este año.", "grades dropped"),
    (3, T, 1, "I lose my temper and hit things.", "Pierdo la paciencia y golpeo cosas.", "hits things"),
    (3, F, 0, "I finish the tasks I start.", "Termino las tareas que empiezo.", ""),
    (3, T, 0, "Most of my friends have been in trouble with the law.", "La mayoría de mis amigos han tenido problemas con la ley.", ""),
    (3, F, 0, "I feel welcome at school.", "Me siento bien recibido en la escuela.", ""),
    (3, T, 0, "I do what I want, whatever others say.", "Hago lo que quiero, digan lo que digan los demás.", ""),
    (3, F, 0, "I do my chores at home without being asked twice.", "Hago mis tareas de la casa sin que me lo pidan dos veces.", ""),
    (3, T, 0, "Adults do not understand me.", "Los adultos no me comprenden.", ""),
    (3, T, 0, "I have lied to get out of trouble.", "He mentido para salir de un problema.", ""),
    (3, F, 0, "I keep the promises I make to my family.", "Cumplo las promesas que hago a mi familia.", ""),
    (4, T, 1, "I have tried marijuana.", "He probado la marihuana.", "tried marijuana"),
    (4, T, 1, "Some of my friends use drugs.", "Algunos de mis amigos usan drogas.", "friends use drugs"),
    (4, T, 1, "I have used drugs at school.", "He usado drogas en la escuela.", "drugs at school"),
    (4, T, 1, "I have taken pills that were not prescribed for me.", "He tomado pastillas que no me recetaron.", "unprescribed pills"),
    (4, F, 1, "I have never used any drug.", "Nunca he usado ninguna droga.", "never used any drug"),
    (4, T, 1, "I have sold drugs.", "He vendido drogas.", "sold drugs"),
    (4, T, 1, "Drugs help me forget my problems.", "Las drogas me ayudan a olvidar mis problemas.", "drugs to forget"),
    (4, T, 1, "I have used drugs and alcohol at the same time.", "He usado drogas y alcohol al mismo tiempo.", "drugs with alcohol"),
    (4, T, 1, "I have used cocaine or crack.", "He usado cocaína o crack.", "cocaine or crack"),
    (4, T, 1, "I have spent money meant for other things on drugs.", "He gastado en drogas dinero que era para otras cosas.", "spends on drugs"),
    (4, T, 1, "I have felt I could not stop using a drug.", "He sentido que no podía dejar de usar una droga.", "can't stop a drug"),
    (4, T, 1, "I have sniffed glue, paint or other fumes.", "He inhalado pegamento, pintura u otros vapores.", "sniffed fumes"),
    (4, T, 1, "I have been in trouble because of drugs.", "He tenido problemas por las drogas.", "trouble from drugs"),
    (4, T, 1, "I use drugs when I am alone.", "Uso drogas cuando estoy solo.", "uses drugs alone"),
    (4, T, 0, "Using marijuana is not harmful.", "Usar marihuana no hace daño.", ""),
    (4, T, 0, "I know where to buy drugs near my home.", "Sé dónde comprar drogas cerca de mi casa.", ""),
    (4, F, 0, "I would say no if a friend offered me drugs.", "Diría que no si un amigo me ofreciera drogas.", ""),
    (4, T, 0, "I have been at parties where drugs were used.", "He estado en fiestas donde se usaban drogas.", ""),
    (4, T, 0, "Someone in my family uses drugs.", "Alguien de mi familia usa drogas.", ""),
    (4, T, 0, "I have stolen to get drugs.", "He robado para conseguir drogas.", ""),
    (4, T, 0, "I have used pills to stay awake or to sleep.", "He usado pastillas para estar despierto o para dormir.", ""),
    (5, T, 1, "I often feel sad for no reason.", "A menudo me siento triste sin motivo.", "sad for no reason"),
    (5, T, 1, "I have thought about hurting myself.", "He pensado en hacerme daño.", "self-harm thoughts"),
    (5, T, 1, "I sleep badly most nights.", "Duermo mal la mayoría de las noches.", "sleeps badly"),
    (5, F, 1, "I feel hopeful about my future.", "Tengo esperanza en mi futuro.", "hopeful of future"),
    (5, T, 1, "I worry about things most of the day.", "Me preocupo por las cosas la mayor parte del día.", "worries all day"),
    (5, T, 1, "I feel lonely even when others are around.", "Me siento solo aun cuando hay otras personas.", "lonely among others"),
    (5, T, 1, "I cry more than I used to.", "Lloro más que antes.", "cries more"),
    (5, T, 1, "I feel that nobody cares about me.", "Siento que a nadie le importo.", "feels nobody cares"),
    (5, T, 1, "I have lost interest in things I used to enjoy.", "He perdido el interés en cosas que antes me gustaban.", "lost interest"),
    (5, T, 1, "I often feel nervous or tense.", "A menudo me siento nervioso o tenso.", "nervous or tense"),
    (5, T, 1, "I feel tired even after a night's sleep.", "Me siento cansado aun después de dormir toda la noche.", "always tired"),
    (5, T, 1, "I find it hard to keep my mind on my schoolwork.", "Me cuesta concentrarme en mis tareas escolares.", "cannot concentrate"),
    (5, T, 1, "Something bad happened to me that I cannot stop thinking about.", "Me pasó algo malo en lo que no puedo dejar de pensar.", "haunted by an event"),
    (5, F, 1, "I feel good about myself.", "Me siento bien conmigo mismo.", "content with self"),
    (5, F, 0, "I have someone I can talk to about my problems.", "Tengo a alguien con quien hablar de mis problemas.", ""),
    (5, T, 0, "My appetite has changed a lot lately.", "Mi apetito ha cambiado mucho últimamente.", ""),
    (5, T, 0, "I get angry over small things.", "Me enojo por cosas pequeñas.", ""),
    (5, F, 0, "I feel calm most of the time.", "Me siento tranquilo la mayor parte del tiempo.", ""),
    (5, T, 0, "I am afraid of things that do not bother others.", "Tengo miedo de cosas que a otros no les molestan.", ""),
    (0, T, 0, "I like to listen to music.", "Me gusta escuchar música.", ""),
    (0, T, 0, "I enjoy spending time outdoors.", "Me gusta pasar tiempo al aire libre.", ""),
    (0, T, 0, "I play a sport or a musical instrument.", "Practico un deporte o toco un instrumento musical.", ""),
    (0, T, 0, "I like to read books or magazines.", "Me gusta leer libros o revistas.", ""),
]

# Items 98-105: how often, four answers in scoring order (weights 0, 1, 2, 3).
FREQUENCY_EN = ["Rarely or never", "Sometimes", "Often", "Very often"]
# The Spanish section 2 instructions ask for the number of the answer: 1, 2, 3 or 4.
FREQUENCY_ES = ["1. Casi nunca", "2. A veces", "3. A menudo", "4. Muy a menudo"]
FREQUENCY = [
    (2, "I drink beer, wine or liquor on weekends.", "Tomo cerveza, vino o licor los fines de semana.", "Drinks on weekends"),
    (4, "I use marijuana or other drugs.", "Uso marihuana u otras drogas.", "Uses marijuana or other drugs"),
    (5, "I feel down or hopeless.", "Me siento decaído o sin esperanza.", "Feels down or hopeless"),
    (3, "I argue or fight with other people.", "Discuto o peleo con otras personas.", "Argues or fights with others"),
    (2, "I drink more than I planned to.", "Tomo más de lo que pensaba tomar.", "Drinks more than planned"),
    (5, "I feel worried or afraid.", "Me siento preocupado o con miedo.", "Feels worried or afraid"),
    (4, "I am around people who are using drugs.", "Estoy con personas que están usando drogas.", "Is around people using drugs"),
    (3, "I get into trouble at school or at home.", "Me meto en problemas en la escuela o en casa.", "Gets into trouble at school or home"),
]

# Statements that speak to a second scale as well: counted in both, with the same weight.
SECOND_SCALE = {
    "I have used drugs and alcohol at the same time.": 2,
    "I have missed school after a night of drinking.": 3,
    "I get angry over small things.": 3,
    "Drugs help me forget my problems.": 5,
}

CRITICAL_COUNTS = {2: 15, 3: 12, 4: 14, 5: 14}       # positions 1-15, 16-27, 28-41, 42-55
SIGNIFICANT = [(2, 13), (4, 12), (3, 11), (5, 12)]    # ALCOHOL, DRUGS, ADJUSTMENT, DISTRESS

HEADER = ("ID:INTEGER\tTestQuestion:TEXT\tQuestionAudio:TEXT\tANSWER1:TEXT\tANSWER2:TEXT\tANSWER3:TEXT\t"
          "ANSWER4:TEXT\tANSWER5:TEXT\tChoiceAudio1:TEXT\tChoiceAudio2:TEXT\tChoiceAudio3:TEXT\t"
          "ChoiceAudio4:TEXT\tChoiceAudio5:TEXT")


def ordered_items():
    # Three easy statements open the test; then the scales are mixed over the section, the
    # same way on every run.
    assert len(TRUE_FALSE) == 97
    neutral = [i for i in TRUE_FALSE if i[0] == 0]
    rest = [i for i in TRUE_FALSE if i[0] != 0] + neutral[3:]
    random.Random(401).shuffle(rest)
    return neutral[:3] + rest


def write_bank(path, items, language):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("# Invented sample items (written by tools/sampledata/make_bank.py): items 1-97 are\n")
        out.write("# True/False statements, items 98-105 four answers of frequency.\n")
        out.write(HEADER + "\n")
        tf = ("True", "False") if language == "en" else ("Cierto", "Falso")
        for n, item in enumerate(items, start=1):
            text = item[3] if language == "en" else item[4]
            out.write("\t".join([str(n), text, f"Q{n:03d}", tf[0], tf[1], "", "", "", "ATRUE", "AFALSE", "", "", ""]) + "\n")
        answers = FREQUENCY_EN if language == "en" else FREQUENCY_ES
        for k, item in enumerate(FREQUENCY):
            n = 98 + k
            text = item[1] if language == "en" else item[2]
            out.write("\t".join([str(n), text, f"Q{n:03d}"] + answers + ["", "AFREQ1", "AFREQ2", "AFREQ3", "AFREQ4", ""]) + "\n")


def scoring(items):
    weights = {n: [0] * 5 for n in range(1, 106)}
    keys = {s: [] for s in range(1, 6)}
    critical = {s: [] for s in range(2, 6)}
    heavy = {s: 0 for s in range(2, 6)}
    for n, (scale, keyed, crit, *_rest) in enumerate(items, start=1):
        if scale == 0:
            continue
        keys[scale].append(n)
        weight = 1
        if crit:
            critical[scale].append(n)
            weight = 2 + heavy[scale] % 2  # critical items weigh 2 and 3 by turns
            heavy[scale] += 1
        weights[n][1 if keyed == T else 2] = weight
    for n, item in enumerate(items, start=1):
        if item[3] in SECOND_SCALE:
            keys[SECOND_SCALE[item[3]]].append(n)
    for scale in keys:
        keys[scale].sort()
    for k, (scale, *_rest) in enumerate(FREQUENCY):
        n = 98 + k
        keys[scale].append(n)
        weights[n] = [0, 0, 1, 2, 3]
    for s, count in CRITICAL_COUNTS.items():
        assert len(critical[s]) == count, (s, len(critical[s]))
    assert len(SECOND_SCALE) == sum(1 for i in items if i[3] in SECOND_SCALE)
    assert all(len(k) <= 40 for k in keys.values())
    return weights, keys, critical


def replace_lines(path, start, count, new_lines):
    with open(path, encoding="cp1252", newline="") as f:
        lines = f.read().split("\r\n")
    lines[start:start + count] = new_lines
    with open(path, "w", encoding="cp1252", newline="") as f:
        f.write("\r\n".join(lines))


def wrap_numbers(numbers, per_line=20):
    return [",".join(str(v) for v in numbers[i:i + per_line]) for i in range(0, len(numbers), per_line)]


def write_voxab(items, weights, keys, critical):
    path = "data/program/voxab.txt"
    blocks = [(1, 50, 2), (51, 97, 2), (98, 105, 4)]
    lines = []
    for first, last, max_code in blocks:
        for code in range(max_code + 1):
            lines.append('"' + "".join(str(weights[n][code]) for n in range(first, last + 1)) + '"')
    with open(path, encoding="cp1252", newline="") as f:
        old = f.read().split("\r\n")
    # Norms follow the eleven weight strings; they run to the first key line, which we find by
    # counting the 30 norm blocks (each MaxRaw then MaxRaw values).
    fields = ",".join(old[11:]).split(",")
    pos = 0
    for _ in range(30):
        pos += 1 + int(fields[pos])
    consumed, line_index = 0, 11
    while consumed < pos:
        consumed += len(old[line_index].split(","))
        line_index += 1
    assert consumed == pos, "norm blocks do not end at a line end"
    norms = old[11:line_index]
    corrections = old[-5:] if old[-1] == "" else old[-4:]
    key_lines = []
    for s in range(1, 6):
        key_lines += wrap_numbers([len(keys[s])] + keys[s])
    crit = []
    for s in range(2, 6):
        crit += critical[s]
    out = lines + norms + key_lines + wrap_numbers(crit, 15) + corrections
    with open(path, "w", encoding="cp1252", newline="") as f:
        f.write("\r\n".join(out))


def write_voxarpt(items, critical):
    path = "data/program/voxarpt.txt"
    with open(path, encoding="cp1252", newline="") as f:
        old = f.read().split("\r\n")
    head = old[:6]  # sex, race (one line each), education (two lines), scales, ranges
    assert head[5].startswith("\"LOW RISK\""), head[5]
    numbers, texts = [], []
    # The report sets the lists side by side in columns of 35: the words stay short.
    for scale, count in SIGNIFICANT:
        for n in critical[scale][:count]:
            keyed = items[n - 1][1]
            numbers.append(n)
            texts.append(f"{n:3d}. {items[n - 1][5]} - {'True' if keyed == T else 'False'}")
            assert len(texts[-1]) <= 32, texts[-1]
    choices = []
    for k, item in enumerate(FREQUENCY):
        for answer in FREQUENCY_EN:
            choices.append(f"{98 + k:3d}. {item[3]}: {answer.lower()}.")
    out = head + wrap_numbers(numbers, 16) + texts + choices + [""]
    with open(path, "w", encoding="cp1252", newline="") as f:
        f.write("\r\n".join(out))


# Demo clients, in file order: the share of each scale's key items answered the keyed way
# (scales 1 to 5), and the answer of the four-answer items of scales 2 to 5.
DEMO = [
    ((4, 0.0, 0.05, 0.0, 0.1), {2: 1, 3: 1, 4: 1, 5: 2}),   # little to report
    ((3, 0.75, 0.3, 0.15, 0.2), {2: 4, 3: 2, 4: 1, 5: 1}),  # alcohol
    ((2, 0.35, 0.4, 0.8, 0.7), {2: 2, 3: 2, 4: 4, 5: 4}),   # drugs and distress
    ((5, 0.2, 0.7, 0.3, 0.45), {2: 1, 3: 4, 4: 2, 5: 3}),   # adjustment
    ((12, 0.0, 0.0, 0.0, 0.0), {2: 1, 3: 1, 4: 1, 5: 1}),   # every fault denied: not interpretable
]
RESPONSES_OFFSET, RECORD_SIZE = 61, 168


def demo_responses(items, profile):
    shares, choices = profile
    codes = []
    seen = {s: 0 for s in range(6)}
    counts = {s: sum(1 for i in items if i[0] == s) for s in range(6)}
    for scale, keyed, *_rest in items:
        if scale == 0:
            codes.append("1")
            continue
        wanted = shares[0] if scale == 1 else round(shares[scale - 1] * counts[scale])
        endorse = seen[scale] < wanted
        seen[scale] += 1
        codes.append(("1" if keyed == T else "2") if endorse else ("2" if keyed == T else "1"))
    for scale, *_rest in FREQUENCY:
        codes.append(str(choices[scale]))
    return "".join(codes)


def write_demo(items):
    path = "data/demo/DATA401.VOX"
    data = bytearray(open(path, "rb").read())
    assert len(data) == RECORD_SIZE * len(DEMO)
    for k, profile in enumerate(DEMO):
        at = k * RECORD_SIZE + RESPONSES_OFFSET
        data[at:at + 105] = demo_responses(items, profile).encode("ascii")
    open(path, "wb").write(bytes(data))


def main():
    items = ordered_items()
    write_bank("data/db/English.tsv", items, "en")
    write_bank("data/db/Spanish.tsv", items, "es")
    weights, keys, critical = scoring(items)
    write_voxab(items, weights, keys, critical)
    write_voxarpt(items, critical)
    write_demo(items)


if __name__ == "__main__":
    main()
